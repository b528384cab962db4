package org.slimeshop.app;

import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

// The app's Java side as the desktop program and the tests run it: records every call of the
// helper class, answers it, and in automatic mode calls the game's native methods back after
// delays of game time, from its own thread. The program drives it through these static methods
// (game time comes with tick, callbacks asked for by deliver).
public final class JavaSide {
    private JavaSide() {}

    private static final double EPSILON = 1e-6;  // game time is a sum of float steps

    private static final class Timer {
        final double due;
        final String javaClass;
        final String method;
        final String arg;

        Timer(double due, String javaClass, String method, String arg) {
            this.due = due;
            this.javaClass = javaClass;
            this.method = method;
            this.arg = arg;
        }
    }

    private static boolean automatic = true;
    private static int language = 2;
    private static int bannerHeight = 50;
    private static String installedPackages = "";
    private static String picturePath = System.getProperty("java.io.tmpdir") + "/slime-shop-picture.png";
    private static boolean rewardCompletes = true;
    private static double bannerDelay = 0.5;
    private static double splashDelay = 1.0;
    private static double interstitialDelay = 1.0;
    private static double rewardDelay = 1.0;
    private static double now = 0;
    private static boolean exitRequested = false;
    private static final List<String> calls = new ArrayList<>();
    private static final List<Timer> timers = new ArrayList<>();
    // The Java side's own thread: automatic callbacks reach the game from here.
    private static final ExecutorService callbacks = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "slime-java-side");
        t.setDaemon(true);
        return t;
    });

    // A call of the helper class: recorded as "method signature[ arg]", answered, then the
    // automatic callbacks it leads to.
    static synchronized String call(String method, String signature, String arg) {
        boolean takesArg = signature.startsWith("(Ljava/lang/String;)");
        calls.add(method + " " + signature + (takesArg && !arg.isEmpty() ? " " + arg : ""));
        String answer = "";
        switch (method) {
            case "getLanguage": answer = Integer.toString(language); break;
            case "getBannerHeight": answer = Integer.toString(bannerHeight); break;
            case "getSDPictures": answer = picturePath; break;
            case "onExit": exitRequested = true; break;
            default: break;
        }
        if (automatic) automaticCallbacks(method);
        return answer;
    }

    private static boolean pending(String method) {
        for (Timer t : timers)
            if (t.method.equals(method)) return true;
        return false;
    }

    private static void after(double delay, String javaClass, String method, String arg) {
        timers.add(new Timer(now + delay, javaClass, method, arg));
    }

    private static void automaticCallbacks(String method) {
        switch (method) {
            case "showBanner":
                if (!pending("onBannerSuccess")) after(bannerDelay, "ADBannerManager", "onBannerSuccess", "");
                break;
            case "showSplash": after(splashDelay, "ADSplashActivity", "onSplashClose", ""); break;
            case "showInterstitial":
                after(0, "ADInterstialManager", "onInterstitialSuccess", "");
                after(interstitialDelay, "ADInterstialManager", "onInterstitialCloseComplete", "");
                break;
            case "showRewardVideo":
                after(rewardDelay, "ADRewardVideoManager",
                      rewardCompletes ? "onRewardVideoCloseComplete" : "onRewardVideoClose", "");
                after(rewardDelay, "ADRewardVideoManager", "onRewardVideoSuccess", "");
                break;
            case "onAllInit":
                after(0, "APPListManager", "setAppList", installedPackages);
                after(bannerDelay, "ADRewardVideoManager", "onRewardVideoSuccess", "");
                break;
            default: break;
        }
    }

    // Calls a native method of the game on the calling thread; false when the class, the method
    // or its registration is missing.
    private static boolean callNative(String javaClass, String method, String arg) {
        try {
            Class<?> c = Class.forName(JavaSide.class.getPackageName() + "." + javaClass);
            Method m = "setAppList".equals(method) ? c.getDeclaredMethod(method, String.class)
                                                   : c.getDeclaredMethod(method);
            m.setAccessible(true);
            if (m.getParameterCount() == 1)
                m.invoke(null, arg);
            else
                m.invoke(null);
            return true;
        } catch (ReflectiveOperationException | LinkageError e) {
            return false;
        }
    }

    // --- what the program asks of the Java side ---

    private static void reset() {
        automatic = true;
        language = 2;
        bannerHeight = 50;
        installedPackages = "";
        picturePath = System.getProperty("java.io.tmpdir") + "/slime-shop-picture.png";
        rewardCompletes = true;
        now = 0;
        exitRequested = false;
        calls.clear();
        timers.clear();
    }

    // "reset" (every setting, record and timer as at start), or one setting: "mode auto|manual", "language N", "bannerHeight N", "packages A,B",
    // "picture PATH", "rewardCompletes true|false".
    static synchronized void configure(String line) {
        int space = line.indexOf(' ');
        String key = space < 0 ? line : line.substring(0, space);
        String value = space < 0 ? "" : line.substring(space + 1);
        switch (key) {
            case "reset": reset(); break;
            case "mode":
                automatic = value.equals("auto");
                if (!automatic) timers.clear();
                break;
            case "language": language = Integer.parseInt(value); break;
            case "bannerHeight": bannerHeight = Integer.parseInt(value); break;
            case "packages": installedPackages = value; break;
            case "picture": picturePath = value; break;
            case "rewardCompletes": rewardCompletes = Boolean.parseBoolean(value); break;
            default: throw new IllegalArgumentException("unknown setting " + key);
        }
    }

    // The game's time in seconds (decimal text); the automatic callbacks due by then are made by
    // the Java side's thread in the order of their times, and waited for.
    static synchronized void tick(String gameTime) {
        now = Double.parseDouble(gameTime);
        List<Timer> due = new ArrayList<>();
        timers.removeIf(t -> {
            if (t.due > now + EPSILON) return false;
            due.add(t);
            return true;
        });
        due.sort(Comparator.comparingDouble(t -> t.due));
        for (Timer t : due) callbacks.execute(() -> callNative(t.javaClass, t.method, t.arg));
        if (!due.isEmpty()) drain();
    }

    // The automatic callbacks still waiting for their time.
    static synchronized int pendingTimers() { return timers.size(); }

    // "CLASS METHOD[ ARG]": calls that native method now, on the calling thread; 1 when it was
    // there to call.
    static int deliver(String line) {
        String[] w = line.split(" ", 3);
        if (w.length < 2) return 0;
        return callNative(w[0], w[1], w.length > 2 ? w[2] : "") ? 1 : 0;
    }

    // The same from a new Java thread, waited for: the game sees a call from a thread not its own.
    static int deliverFromThread(String line) {
        int[] got = {0};
        Thread t = new Thread(() -> got[0] = deliver(line), "slime-java-caller");
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
        return got[0];
    }

    // Waits until the Java side's thread has made every callback handed to it so far.
    private static void drain() {
        try {
            callbacks.submit(() -> {}).get(10, TimeUnit.SECONDS);
        } catch (Exception e) {
            throw new IllegalStateException(e);
        }
    }

    // Loads a native library by its path, as an app loads the game module (its JNI_OnLoad runs
    // here); 1 when it loaded.
    static int loadLibrary(String path) {
        try {
            System.load(path);
            return 1;
        } catch (UnsatisfiedLinkError e) {
            return 0;
        }
    }

    static synchronized int callCount() { return calls.size(); }

    // Recorded call number `index` (decimal text), "" past the last.
    static synchronized String recordedCall(String index) {
        int i = Integer.parseInt(index);
        return i >= 0 && i < calls.size() ? calls.get(i) : "";
    }

    static synchronized int exitRequested() { return exitRequested ? 1 : 0; }
}

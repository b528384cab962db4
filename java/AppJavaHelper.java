package org.slimeshop.app;

// The helper class whose static methods the game calls, each with its JNI signature. Every call is
// recorded and answered by JavaSide.
public final class AppJavaHelper {
    private AppJavaHelper() {}

    public static void showBanner() { JavaSide.call("showBanner", "()V", ""); }
    public static void hideBanner() { JavaSide.call("hideBanner", "()V", ""); }
    public static String getBannerHeight() { return JavaSide.call("getBannerHeight", "()Ljava/lang/String;", ""); }
    public static void showInterstitial() { JavaSide.call("showInterstitial", "()V", ""); }
    public static void showRewardVideo() { JavaSide.call("showRewardVideo", "()V", ""); }
    public static void showSplash() { JavaSide.call("showSplash", "()V", ""); }
    public static void onAllInit() { JavaSide.call("onAllInit", "()V", ""); }
    public static void onCommon() { JavaSide.call("onCommon", "()V", ""); }
    public static void showCommon() { JavaSide.call("showCommon", "()V", ""); }
    public static void onYinSiZhengCe() { JavaSide.call("onYinSiZhengCe", "()V", ""); }
    public static void onYinSiZhengCeErTong() { JavaSide.call("onYinSiZhengCeErTong", "()V", ""); }
    public static void showAuthority() { JavaSide.call("showAuthority", "()V", ""); }
    public static void ShowZfcmJiSuan() { JavaSide.call("ShowZfcmJiSuan", "()V", ""); }
    public static String getLanguage() { return JavaSide.call("getLanguage", "()Ljava/lang/String;", ""); }
    public static void ChangeLanguage_cn() { JavaSide.call("ChangeLanguage_cn", "()V", ""); }
    public static void ChangeLanguage_en() { JavaSide.call("ChangeLanguage_en", "()V", ""); }
    public static void onApp(String link) { JavaSide.call("onApp", "(Ljava/lang/String;)V", link); }
    public static void onDownApp(String packageName) { JavaSide.call("onDownApp", "(Ljava/lang/String;)V", packageName); }
    public static void onExit() { JavaSide.call("onExit", "()V", ""); }
    public static void showExit() { JavaSide.call("showExit", "()V", ""); }
    public static void onMore() { JavaSide.call("onMore", "()V", ""); }
    public static String getSDPictures() { return JavaSide.call("getSDPictures", "()Ljava/lang/String;", ""); }
    public static void savePrintScreen() { JavaSide.call("savePrintScreen", "()V", ""); }
    public static void sendEmailPrintScreen() { JavaSide.call("sendEmailPrintScreen", "()V", ""); }
}

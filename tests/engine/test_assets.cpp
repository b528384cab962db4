// Asset files, images, property lists, the image registry and the texture cache.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/ImageRegistry.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/StbImage.h"
#include "engine/Texture.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"
#include "support/ZeroPng.h"

using namespace engine;

namespace {

// Creates the parent folders first, because an ofstream does not make them and would write nothing
// without reporting it. Binary mode keeps the bytes exactly as given. The stream is a temporary,
// so it is flushed and closed at the end of the statement and the file is complete when the next
// line of a test reads it.
void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh engine whose asset root is a temporary folder.
class AssetTest : public testsupport::EngineTest {
protected:
    // The file utilities and the image registry are singletons that outlive a test, so whatever an
    // earlier test left in them is cleared here. The reset comes before the two setters so that it
    // cannot undo them.
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->resetToDefaults();
        FileUtils::getInstance()->setAssetRoot(dir.path());
        FileUtils::getInstance()->setWritablePath(dir.file("data"));
        ImageRegistry::getInstance()->clear();
        // Comes last, so that messages logged during the setup cannot satisfy a logContains check
        // in a test.
        clearLogLines();
    }
    // Puts the singletons back while the folder still exists: dir is a member of the fixture and
    // is destroyed only after TearDown has returned.
    void TearDown() override {
        FileUtils::getInstance()->resetToDefaults();
        ImageRegistry::getInstance()->clear();
        EngineTest::TearDown();
    }
    testsupport::TempDir dir;
};

// A null source asks for a blank picture, and the loops then set each pixel. An even x + y gives
// half-transparent blue and an odd one opaque red, so pixel (0, 0) is {0, 0, 255, 128}. The two
// alpha values make a lost alpha channel visible in a round trip.
Image checkerboard(int w, int h) {
    Image img;
    img.initWithRawData(nullptr, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, (x + y) % 2 ? Color4B{255, 0, 0, 255} : Color4B{0, 0, 255, 128});
    return img;
}

}  // namespace

// ---- files ----

TEST_F(AssetTest, ResolvesRootFirstThenSearchPathsInOrder) {
    // Each name tests one step of the order: a.txt lies in the root and in common, b.txt in both
    // search paths, c.txt only in the last one. The text in the file tells which copy was read.
    writeFile(dir.file("a.txt"), "root");
    writeFile(dir.file("common/a.txt"), "common");
    writeFile(dir.file("common/b.txt"), "common-b");
    writeFile(dir.file("sound/b.txt"), "sound-b");
    writeFile(dir.file("sound/c.txt"), "sound-c");
    auto* fu = FileUtils::getInstance();
    fu->addSearchPath("common");
    fu->addSearchPath("sound");
    EXPECT_EQ(fu->getStringFromFile("a.txt"), "root");
    EXPECT_EQ(fu->getStringFromFile("b.txt"), "common-b");
    EXPECT_EQ(fu->getStringFromFile("c.txt"), "sound-c");
    // Dots inside a name are fine as long as the path stays under the root: this one folds to
    // a.txt, and the root's own copy is read, not the one in common.
    EXPECT_EQ(fu->getStringFromFile("./common/../a.txt"), "root");
    EXPECT_FALSE(fu->isFileExist("d.txt"));
    EXPECT_FALSE(fu->isFileExist("common"));  // folders are not files
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(fu->getDataFromFile("d.txt", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(AssetTest, RefusesNamesThatLeaveTheRoot) {
    testsupport::TempDir outside;
    writeFile(outside.file("secret.txt"), "secret");
    writeFile(dir.file("ok.txt"), "ok");
    auto* fu = FileUtils::getInstance();
    // Climbs out of the asset root and down into the other temporary folder, which works because
    // both folders have the same parent. The file really exists, so an empty result comes from the
    // refusal and not from a missing file.
    std::string rel = "../" + std::filesystem::path(outside.path()).filename().string() + "/secret.txt";
    // In "common/../../x" the first ".." cancels common and the second leaves the root, so looking
    // only at the start of a name would miss it. The log check separates a refused name from one
    // that was simply not found.
    for (const std::string& bad : {outside.file("secret.txt"), rel, std::string("common/../../x"), std::string("")}) {
        clearLogLines();
        EXPECT_EQ(fu->getStringFromFile(bad), "") << bad;
        EXPECT_TRUE(logContains("refused")) << bad;
    }
    // A search path that leaves the root is dropped, not stored, and ordinary lookups go on
    // working.
    fu->addSearchPath("../elsewhere");
    EXPECT_TRUE(fu->getSearchPaths().empty());
    EXPECT_EQ(fu->getStringFromFile("ok.txt"), "ok");
}

// Absolute names are the exception to the root rule: they are accepted when they lie under the
// writable folder. That folder must exist before anything is written to it, and its path ends in
// '/', so a file name can be appended directly.
TEST_F(AssetTest, AbsolutePathsInsideTheWritableFolderAreRead) {
    auto* fu = FileUtils::getInstance();
    std::string w = fu->getWritablePath();
    EXPECT_EQ(w.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(w));
    writeFile(w + "icon.txt", "downloaded");
    EXPECT_EQ(fu->getStringFromFile(std::filesystem::absolute(w + "icon.txt").string()), "downloaded");
    EXPECT_EQ(fu->getStringFromFile(std::filesystem::absolute(w + "../x.txt").string()), "");
}

// ---- images ----

TEST_F(AssetTest, PngRoundTripKeepsEveryPixel) {
    // The sides differ, so a swapped width and height or a wrong row length would show.
    Image src = checkerboard(7, 5);
    std::string path = dir.file("board.png");
    // Saving takes a full path, while initWithImageFile below takes an asset name resolved against
    // the root. Both reach the same file because the root is this folder.
    ASSERT_TRUE(src.saveToFile(path));
    Image back;
    ASSERT_TRUE(back.initWithImageFile("board.png"));
    ASSERT_EQ(back.getWidth(), 7);
    ASSERT_EQ(back.getHeight(), 5);
    EXPECT_EQ(std::vector<uint8_t>(back.getData(), back.getData() + back.getDataLen()),
              std::vector<uint8_t>(src.getData(), src.getData() + src.getDataLen()));
}

// JPEG is lossy and has no alpha, so the picture is one flat colour, the channels are compared
// within 12 steps, and alpha must come back as 255. The upper-case ending also shows that the
// format is chosen without regard to case.
TEST_F(AssetTest, JpegDecodesToOpaqueRgbaOfTheRightSize) {
    Image src;
    src.initWithRawData(nullptr, 16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) src.setPixel(x, y, {200, 40, 40, 255});
    ASSERT_TRUE(src.saveToFile(dir.file("red.JPG")));
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile("red.JPG");
    // Stops the test here if the file could not be read, since the next lines index the first two
    // bytes.
    ASSERT_GT(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);  // a JPEG, chosen by the ending
    EXPECT_EQ(bytes[1], 0xD8);
    Image back;
    ASSERT_TRUE(back.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(back.getWidth(), 16);
    EXPECT_EQ(back.getHeight(), 8);
    Color4B c = back.getPixel(8, 4);
    EXPECT_NEAR(c.r, 200, 12);
    EXPECT_NEAR(c.g, 40, 12);
    EXPECT_EQ(c.a, 255);
}

TEST_F(AssetTest, BadImagesGiveAnEmptyImageAndALoggedError) {
    // Starts with real pixels, so that isEmpty after the first failure proves a failed load drops
    // the old picture instead of leaving it in place.
    Image img = checkerboard(2, 2);
    // Begins like a PNG signature but goes wrong after four bytes, so a check of the first letters
    // alone would accept it.
    const uint8_t junk[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3, 4};
    EXPECT_FALSE(img.initWithImageData(junk, sizeof junk, "junk.png"));
    EXPECT_TRUE(img.isEmpty());
    EXPECT_TRUE(logContains("cannot decode junk.png"));
    EXPECT_FALSE(img.initWithImageData(nullptr, 0));
    EXPECT_FALSE(img.initWithImageFile("missing.png"));
    EXPECT_TRUE(logContains("missing.png"));
    // A truncated real file.
    ASSERT_TRUE(checkerboard(20, 20).saveToFile(dir.file("t.png")));
    auto bytes = FileUtils::getInstance()->getDataFromFile("t.png");
    // Half of the bytes keeps the header intact and cuts the pixel data, so the failure comes in
    // the middle of decoding. The rows decoded so far must not be left in the image.
    EXPECT_FALSE(img.initWithImageData(bytes.data(), bytes.size() / 2));
    EXPECT_TRUE(img.isEmpty());
    // Saving: empty images and unknown endings are refused.
    EXPECT_FALSE(Image().saveToFile(dir.file("e.png")));
    // The ending is checked before the file is opened, so a refused save leaves no empty file
    // behind.
    EXPECT_FALSE(checkerboard(2, 2).saveToFile(dir.file("e.bmp")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("e.bmp")));
}

TEST_F(AssetTest, DeclaredSizesAreCheckedBeforeDecodingAndTheDecoderStaysWithinThem) {
    struct Case {
        const char* name;
        std::string bytes;
        int maxSide;
        bool decodes;
        // Text that must appear in the log; an empty string means the log is not checked for that
        // row.
        const char* logged;
    };
    // The limit is inclusive and holds for each side alone: 1024 passes, 1025 fails as width or as
    // height. The huge header would need 16384 x 16384 x 4 bytes, which is 1 GiB, so it has to be
    // refused from the header, before memory is taken. The 64 x 64 picture needs only 16 KiB of
    // pixels, so the decoder must stop inflating long before 64 MiB.
    const Case cases[] = {
        {"small", testsupport::zeroPng(4, 3), Image::kMaxSide, true, ""},
        {"at the limit", testsupport::zeroPng(1024, 1), 1024, true, ""},
        {"one wider", testsupport::zeroPng(1025, 1), 1024, false, "declares 1025 x 1, more than 1024 x 1024"},
        {"one taller", testsupport::zeroPng(1, 1025), 1024, false, "declares 1 x 1025"},
        // A header that promises a gigabyte, with almost no data behind it.
        {"huge header", testsupport::zeroPng(16384, 16384, 4096), 1024, false, "declares 16384 x 16384"},
        {"beyond any limit", testsupport::zeroPng(16385, 1, 4096), Image::kMaxSide, false, "cannot decode"},
        // 64 x 64 declared, 64 MiB of data: inflating it needs more than the picture can.
        {"expanding data", testsupport::zeroPng(64, 64, 64u << 20), Image::kMaxSide, false, "cannot decode"},
        // Neither PNG nor JPEG: a 16-bit PNM (its reader overflowed the heap).
        {"16-bit pnm", "P5\n5\n255\n5255\n\x04", Image::kMaxSide, false, "cannot decode"},
    };
    for (const Case& c : cases) {
        clearLogLines();
        // A new picture with pixels for each row, so one case cannot pass on the empty image left
        // by another.
        Image img = checkerboard(2, 2);
        bool ok = img.initWithImageData(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), c.name,
                                        c.maxSide);
        EXPECT_EQ(ok, c.decodes) << c.name;
        EXPECT_EQ(img.isEmpty(), !c.decodes) << c.name;
        if (*c.logged) {
            EXPECT_TRUE(logContains(c.logged)) << c.name;
        }
    }
    // Memory that runs short while decoding gives an empty image too.
    std::string png = testsupport::zeroPng(64, 64);
    Image img;
    {
        // The limit holds while this object lives. The same bytes fail inside the block and decode
        // in the last line of the test, so the failure is due to memory and not to the data.
        engine::stb::AllocationLimit shortOfMemory(1000);
        EXPECT_FALSE(img.initWithImageData(reinterpret_cast<const uint8_t*>(png.data()), png.size(), "short"));
    }
    EXPECT_TRUE(img.isEmpty());
    EXPECT_TRUE(logContains("cannot decode short: Out of memory"));
    EXPECT_TRUE(img.initWithImageData(reinterpret_cast<const uint8_t*>(png.data()), png.size(), "enough"));
}

TEST_F(AssetTest, CopiesAndTexturesShareThePixelsUntilOneWrites) {
    Image img = checkerboard(4, 4);
    // Reading through a const reference matters: the non-const getData gives the image its own
    // pixels when they are shared, as the write further down relies on. Comparing pointers through
    // img itself would therefore break the sharing being tested.
    const Image& view = img;
    Texture2D tex;
    ASSERT_TRUE(tex.initWithImage(img, "t"));
    const Texture2D& ctex = tex;
    EXPECT_EQ(ctex.getImage().getData(), view.getData());  // no copy
    Image copy = img;
    EXPECT_EQ(static_cast<const Image&>(copy).getData(), view.getData());

    Color4B before = img.getPixel(0, 0);
    // Only the copy moves to a new buffer; img and the texture go on sharing the old one.
    copy.setPixel(0, 0, {1, 2, 3, 4});  // the writer takes its own pixels
    EXPECT_NE(static_cast<const Image&>(copy).getData(), view.getData());
    EXPECT_EQ(copy.getPixel(0, 0), (Color4B{1, 2, 3, 4}));
    EXPECT_EQ(img.getPixel(0, 0), before);
    // Byte 0 is the red channel of pixel (0, 0). It was 0 and becomes 9 in img, while the texture
    // still shows the old colour.
    img.getData()[0] = 9;  // still shared with the texture: copied first
    EXPECT_EQ(ctex.getImage().getPixel(0, 0), before);
    EXPECT_EQ(img.getPixel(0, 0).r, 9);
}

// ---- property lists ----

TEST_F(AssetTest, PropertyListReadsEveryValueKind) {
    // Holds one element of each kind plus the awkward spellings: an escaped ampersand, spaces
    // around a number, an empty array and an empty dictionary.
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>name</key><string>Slime &amp; co</string>
  <key>count</key><integer> -42 </integer>
  <key>rate</key><real>2.5</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>blob</key><data>AAEC</data>
  <key>list</key><array><integer>1</integer><dict><key>id</key><string>a</string></dict><array/></array>
  <key>empty</key><dict/>
</dict></plist>)";
    Value v = plist::parse(xml.data(), xml.size());
    ASSERT_EQ(v.getType(), Value::Type::Dictionary);
    EXPECT_EQ(v["name"].asString(), "Slime & co");
    EXPECT_EQ(v["count"].getType(), Value::Type::Integer);
    EXPECT_EQ(v["count"].asInt(), -42);
    EXPECT_EQ(v["rate"].getType(), Value::Type::Real);
    EXPECT_DOUBLE_EQ(v["rate"].asDouble(), 2.5);
    EXPECT_TRUE(v["on"].asBool());
    // The fallback passed in is true, so a false result can only come from the stored value.
    EXPECT_FALSE(v["off"].asBool(true));
    // A data element is kept as its text and is not decoded, so a caller who wants the bytes has
    // to decode them.
    EXPECT_EQ(v["blob"].asString(), "AAEC");
    const auto& list = v["list"].asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1]["id"].asString(), "a");
    EXPECT_TRUE(list[2].asValueVector().empty());
    EXPECT_EQ(v["empty"].getType(), Value::Type::Dictionary);
    // A key that is not there reads as a null value, so a lookup needs no check beforehand.
    EXPECT_TRUE(v["nope"].isNull());
}

TEST_F(AssetTest, LanguageTableIsAnArrayOfIdAndInfo) {
    writeFile(dir.file("language/language_english.xml"),
              "<plist><array><dict><key>id</key><integer>1</integer><key>info</key><string>Start</string></dict>"
              "<dict><key>id</key><integer>2</integer><key>info</key><string>Gold</string></dict></array></plist>");
    // The reader must match the kind of the root value. Asking for a dictionary from this array
    // file, as the last line does, gives an empty result and not a partial one.
    ValueVector rows = plist::readArray("language/language_english.xml");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["id"].asInt(), 2);
    EXPECT_EQ(rows[1]["info"].asString(), "Gold");
    EXPECT_TRUE(plist::readDictionary("language/language_english.xml").empty());  // wrong kind
}

TEST_F(AssetTest, MalformedPropertyListsAreLoggedAndEmpty) {
    // Each text breaks one rule, and the result is null as a whole: the parts read before the
    // error are not handed out. The name passed to parse is what appears in the log message.
    const char* cases[] = {
        "",                                                       // nothing
        "<plist><dict><key>a</key>",                              // cut off
        "<plist><dict><key>a</key></dict></plist>",               // key without value
        "<plist><dict><string>x</string></dict></plist>",         // value without key
        "<plist><dict><key>a</key><float>1</float></dict></plist>",  // unknown element
        "<plist><integer>12abc</integer></plist>",                // bad number
        "<plist><real></real></plist>",                           // empty number
        "<plist></plist>",                                        // no root value
    };
    for (const char* c : cases) {
        clearLogLines();
        Value v = plist::parse(c, std::strlen(c), "case");
        EXPECT_TRUE(v.isNull()) << c;
        EXPECT_TRUE(logContains("malformed property list case")) << c;
    }
    std::string deep;
    for (int i = 0; i < 400; ++i) deep += "<array>";
    for (int i = 0; i < 400; ++i) deep += "</array>";
    EXPECT_TRUE(plist::parse(deep.data(), deep.size()).isNull());
    // Cleared so that the next check sees only this call. A missing file has its own message,
    // different from the one for malformed text.
    clearLogLines();
    EXPECT_TRUE(plist::readDictionary("particle/none.plist").empty());
    EXPECT_TRUE(logContains("property list not found: particle/none.plist"));
}

// ---- image registry ----

TEST(ImagePattern, PlaceholdersMatchRunsOfWordCharacters) {
    // A placeholder stands for one or more letters, digits or underscores, and the whole name has
    // to match. In y_a_b_c.png the first may take "a_b" and the second "c". In y__4.png the first
    // must take at least the second underscore, and then no underscore is left for the literal
    // between the two.
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"y_hunhe/y_{k}_{c}.png", "y_hunhe/y_3_12.png", true},
        {"y_hunhe/y_{k}_{c}.png", "y_hunhe/y_a_b_c.png", true},  // backtracks over '_'
        {"y_hunhe/y_{k}_{c}.png", "y_hunhe/y_3.png", false},
        {"y_hunhe/y_{k}_{c}.png", "y_hunhe/y__4.png", false},    // empty run
        {"y_hunhe/y_{k}_{c}.png", "y_hunhe/y_3_4.jpg", false},
        {"y_hunhe/y_{k}_{c}.png", "y_hunhe/y_3_4.png.bak", false},
        {"{a}.png", "dir/x.png", false},                         // never crosses '/'
        {"{a}.png", "x-y.png", false},
        {"a{b}", "a", false},
        {"plain.png", "plain.png", true},
    };
    for (auto& c : cases) EXPECT_EQ(ImageRegistry::matchPattern(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;

    // Many placeholders over a long run: every way of splitting the run is one answer, not one
    // try each (a registry file is outside input).
    const std::string many = "{a}{b}{c}{d}{e}{f}{g}{h}{i}{j}{k}{l}{m}{n}{o}{p}.png";
    // These are 71 word characters, which sixteen placeholders can divide in more than 10^14 ways.
    // The .jpg name is the hard case: a matcher that tried each division in turn would have to go
    // through them all before answering no.
    const std::string run = "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_q_r_s_t_u_v_w_x_y_z_0_1_2_3_4_5_6_7_8_9";
    EXPECT_TRUE(ImageRegistry::matchPattern(many, run + ".png"));
    EXPECT_FALSE(ImageRegistry::matchPattern(many, run + ".jpg"));
    EXPECT_FALSE(ImageRegistry::matchPattern(many, "abcdefghijklmno.png"));  // one short of sixteen
}

TEST_F(AssetTest, RegistryGivesExactThenPatternThenDefaultSizes) {
    auto* reg = ImageRegistry::getInstance();
    // The entries overlap on purpose. y_2_7.png fits both patterns and gets 300 x 220 because that
    // pattern is listed first; other.png fits only the second.
    ASSERT_TRUE(reg->loadFromString(R"({
        "default": {"size": [64, 32]},
        "images": {"common/hui.png": {"size": [10, 10], "color": "#000000b4"},
                   "y_hunhe/y_1_1.png": {"size": [5, 5]}},
        "patterns": [{"pattern": "y_hunhe/y_{k}_{c}.png", "size": [300, 220]},
                     {"pattern": "y_hunhe/{any}.png", "size": [1, 1]}]})"));
    FileUtils::getInstance()->addSearchPath("common");
    EXPECT_EQ(reg->lookup("common/hui.png").size, Size(10, 10));
    // Eight digits are read as red, green, blue, alpha, so the last pair, b4, is the alpha.
    EXPECT_EQ(reg->lookup("common/hui.png").color, Color4B(0, 0, 0, 0xb4));
    EXPECT_EQ(reg->lookup("hui.png").size, Size(10, 10));          // found through the search path
    EXPECT_EQ(reg->lookup("y_hunhe/y_1_1.png").size, Size(5, 5));  // exact beats pattern
    EXPECT_EQ(reg->lookup("y_hunhe/y_2_7.png").size, Size(300, 220));
    EXPECT_EQ(reg->lookup("y_hunhe/other.png").size, Size(1, 1));  // first matching pattern
    clearLogLines();
    // An unknown name still gets a usable size, and the known flag tells it apart from a listed
    // one. The name is looked up twice but must be logged once, so a picture that is asked for
    // repeatedly does not flood the log.
    EXPECT_EQ(reg->lookup("nowhere.png").size, Size(64, 32));
    EXPECT_FALSE(reg->lookup("nowhere.png").known);
    int warnings = 0;
    for (auto& l : logLines()) warnings += l.text.find("nowhere.png") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AssetTest, MalformedRegistryIsLoggedAndLeavesOnlyTheDefault) {
    auto* reg = ImageRegistry::getInstance();
    const char* cases[] = {"{", "[]", R"({"images": {"a.png": {"size": [0, 5]}}})",
                           R"({"images": {"a.png": {"size": [5]}}})", R"({"images": {"a.png": {"size": [5, 5], "color": "red"}}})",
                           R"({"patterns": [{"size": [5, 5]}]})"};
    // The same registry is used for all the texts, so an entry kept from a rejected one would show
    // up in the size of a.png.
    for (const char* c : cases) {
        clearLogLines();
        EXPECT_FALSE(reg->loadFromString(c, "reg")) << c;
        EXPECT_TRUE(logContains("malformed image registry reg")) << c;
        EXPECT_EQ(reg->find("a.png").size, reg->getDefaultSize());
    }
    // Deep nesting is read without recursion.
    std::string deep = R"({"images": {"a.png": )" + std::string(200000, '[') + std::string(200000, ']') + "}}";
    EXPECT_FALSE(reg->loadFromString(deep, "deep"));
    EXPECT_TRUE(logContains("malformed image registry deep"));
}

TEST_F(AssetTest, RegistryFragmentsFollowTheMainFileInNameOrder) {
    writeFile(dir.file("images.json"), R"({"default": {"size": [7, 7]}, "images": {"a.png": {"size": [10, 10]}}})");
    // Tries to change the default and a.png, which the main file already set. The first entry read
    // for a name wins, so both attempts must fail, while the new pattern is added.
    writeFile(dir.file("images/b.json"),
              R"({"default": {"size": [1, 1]}, "images": {"a.png": {"size": [99, 99]}, "c.png": {"size": [30, 30]}},
                  "patterns": [{"pattern": "p_{n}.png", "size": [40, 40]}]})");
    // Written after b.json, so the expected 20 x 20 for c.png can come only from sorting by name,
    // not from the order in which the files were created.
    writeFile(dir.file("images/a.json"), R"({"images": {"c.png": {"size": [20, 20]}}})");
    writeFile(dir.file("images/z.json"), R"({"images": {"d.png": {"size": [5]}}})");
    writeFile(dir.file("images/notes.txt"), "ignored");
    auto* reg = ImageRegistry::getInstance();
    clearLogLines();
    // The result is false if one fragment is bad, but the good files stay loaded. A caller must
    // not take false to mean that the registry is empty.
    EXPECT_FALSE(reg->loadShipped());  // z.json is malformed
    EXPECT_EQ(reg->find("a.png").size, Size(10, 10));  // the main file's entry stays
    EXPECT_EQ(reg->find("c.png").size, Size(20, 20));  // a.json comes before b.json
    EXPECT_EQ(reg->find("p_3.png").size, Size(40, 40));
    EXPECT_FALSE(reg->find("d.png").known);
    EXPECT_EQ(reg->getDefaultSize(), Size(7, 7));
    EXPECT_TRUE(logContains("malformed image registry images/z.json"));
    EXPECT_TRUE(logContains("image a.png is listed again in images/b.json"));
}

// Runs against the real assets folder of the source tree, without the fixture, so it has to set
// and reset the singletons itself.
TEST(ShippedRegistry, CoversTheStartScreensWithPlausibleSizes) {
    auto* fu = FileUtils::getInstance();
    fu->resetToDefaults();
    fu->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
    auto* reg = ImageRegistry::getInstance();
    ASSERT_TRUE(reg->loadFile("images.json"));
    for (const char* name : {"hei.png", "ads.png", "common/hui.png", "zhuyi.png", "fcm.png", "fcm_en.png",
                             "mainbtn_set_on.png", "mainbtn_next.png", "head_click1.png", "head_move.png",
                             "selectflag.png", "y_kaichang/y_biaoti_2.png", "moregames/3.png", "y_slime_bj/bj.jpg"})
        EXPECT_TRUE(reg->find(name).known) << name;
    Size btn = reg->find("mainbtn_home.png").size;
    // A range, so that the button can be redrawn at a slightly different size without breaking the
    // test.
    EXPECT_GE(btn.width, 80);
    EXPECT_LE(btn.width, 220);
    EXPECT_EQ(reg->find("y_slime_bj/bj.jpg").size, Size(1210, 680));
    reg->clear();
    fu->resetToDefaults();
}

// ---- textures ----

TEST_F(AssetTest, TextureComesFromTheFileOrFromTheRegistry) {
    ASSERT_TRUE(checkerboard(12, 9).saveToFile(dir.file("real.png")));
    // Nothing here loads this file explicitly, and SetUp has cleared the registry. The size of
    // art.png shows that the registry is read on demand, so the file has to be written before the
    // first texture is asked for.
    writeFile(dir.file("images.json"), R"({"images": {"real.png": {"size": [1, 1]}, "art.png": {"size": [150, 90]}}})");
    writeFile(dir.file("broken.png"), "not a png");
    auto* cache = TextureCache::getInstance();
    Texture2D* real = cache->getTexture("real.png");
    ASSERT_NE(real, nullptr);
    EXPECT_TRUE(real->hasImage());
    EXPECT_EQ(real->getContentSize(), Size(12, 9));  // the file wins over the registry
    // The same pointer comes back: a second request for a name is answered from the cache.
    EXPECT_EQ(cache->getTexture("real.png"), real);
    Texture2D* art = cache->getTexture("art.png");
    EXPECT_FALSE(art->hasImage());
    EXPECT_EQ(art->getContentSize(), Size(150, 90));
    clearLogLines();
    // A file that cannot be decoded still gives a texture, without a null pointer. With no entry
    // for it and no default in images.json, the size is the built-in 100 x 100.
    Texture2D* broken = cache->getTexture("broken.png");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(logContains("cannot decode broken.png"));
    EXPECT_EQ(broken->getContentSize(), Size(100, 100));
    // The empty name is the case where null comes back, so callers that may pass one have to
    // check.
    EXPECT_EQ(cache->getTexture(""), nullptr);
}

TEST_F(AssetTest, PurgeDropsOnlyTexturesNobodyHolds) {
    auto* cache = TextureCache::getInstance();
    Texture2D* kept = cache->getTexture("kept.png");
    // Adds a reference besides the cache's own, which is what keeps this texture through the
    // purge. The second texture is held by the cache alone.
    kept->retain();
    cache->getTexture("dropped.png");
    EXPECT_EQ(cache->size(), 2u);
    director()->purgeCachedData();
    // Looks the name up without creating anything; getTexture would make a new texture and hide
    // the fact that the old one was dropped.
    EXPECT_EQ(cache->getTextureForKey("dropped.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("kept.png"), kept);
    // Balances the retain above before the engine is reset. The cache pointer is used again
    // afterwards, so the reset has to empty this cache object and leave the pointer valid.
    kept->release();
    Director::reset();
    EXPECT_EQ(cache->size(), 0u);
}

// The texts of the resources and the game: all of them can be stored in code page 932; the maker
// has one name, and the version block says what the program file is.
#include <gtest/gtest.h>

#include <iconv.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ElementTable.h"
#include "game/ResultScore.h"
#include "res/DialogTemplate.h"
#include "res/Menu.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "res/VersionInfo.h"

namespace {

// One text to check, with where it came from; only the failure message uses where.
struct Text {
    std::string where;
    std::string text;
};

// Whether the UTF-8 text converts to code page 932 without a character left out or replaced.
bool FitsCodePage932(const std::string& text)
{
    // The converter is asked for without a suffix such as //TRANSLIT, which would permit lookalike
    // characters instead of an error.
    const iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == iconv_t(-1))
        throw std::runtime_error("no CP932 converter");
    // iconv takes a pointer to writable input, so it works on a copy.
    std::string in = text;
    // Code page 932 needs at most two bytes a character, so twice the UTF-8 length is ample: "元"
    // is 3 bytes, gets room for 10 and needs 2. The added 4 keeps the buffer from being empty for
    // an empty text.
    std::vector<char> out(in.size() * 2 + 4);
    char* inp = in.data();
    char* outp = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    // iconv gives size_t(-1) for a character it cannot convert, so comparing with 0 below rules
    // out both failure and replacement.
    const std::size_t result = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    // A nonzero count would mean characters converted irreversibly.
    return result == 0 && inLeft == 0;
}

// Gathers the texts from their tables at run time, so an element, menu item or dialog control
// added later is checked without a change here. String ids and dialog ids are listed by hand and
// must be added.
std::vector<Text> AllTexts()
{
    std::vector<Text> texts;
    // Name and symbol are joined into one text, so a single entry checks both.
    for (const ElementEntry& e : ElementTable)
        texts.push_back({std::string("element ") + e.symbol, std::string(e.name) + e.symbol});
    texts.push_back({"result text", FormatResultText(34.35, 1, 103, 30, 1234)});
    for (unsigned id : {IDR_APP_FRAME, AFX_IDS_APP_TITLE, AFX_IDS_IDLEMESSAGE, ID_APP_ABOUT, ID_APP_EXIT,
                        AFX_IDS_SCRESTORE, AFX_IDS_SCTASKLIST})
        texts.push_back({"string " + std::to_string(id), std::string(FindStringResource(id))});
    for (const MenuPopupResource& popup : FindMenuResource(IDR_APP_FRAME)) {
        texts.push_back({"menu popup", popup.text});
        // An item may have no text, and building a std::string from a null pointer is undefined.
        for (const MenuItemResource& item : popup.items)
            if (item.text)
                texts.push_back({"menu item " + std::to_string(item.id), item.text});
    }
    for (unsigned id : {IDD_ABOUT_BOX, IDD_START_SETTINGS}) {
        const DialogTemplate& dialog = *FindDialogTemplate(id);
        const std::string name = "dialog " + std::to_string(id);
        texts.push_back({name + " caption", dialog.caption});
        texts.push_back({name + " font", dialog.faceName});
        // Controls are numbered from 1 in the message, so "control 2" is items[1].
        for (std::size_t i = 0; i < dialog.items.size(); ++i)
            texts.push_back({name + " control " + std::to_string(i + 1), dialog.items[i].text});
    }
    const VersionInfoResource& v = AppVersionInfo();
    // An entry may be empty but not null, since each becomes a std::string.
    for (const char* entry :
         {v.comments, v.companyName, v.fileDescription, v.fileVersionText, v.internalName, v.legalCopyright,
          v.legalTrademarks, v.originalFilename, v.privateBuild, v.productName, v.productVersionText, v.specialBuild})
        texts.push_back({"version entry", entry});
    return texts;
}

// Splits at each line feed and keeps empty lines: "a\n\nb" gives "a", "" and "b". The rest after
// the last line feed is always added, so an empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1)
        lines.push_back(text.substr(start, lf - start));
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

TEST(ResourceTexts, EveryTextFitsCodePage932)
{
    // The converter itself is tried first, on a sample that must pass and on one that must not;
    // otherwise the loop below could prove nothing.
    ASSERT_TRUE(FitsCodePage932("元素記号修得率 --  34.35%～ﾊﾞｰｼﾞｮﾝ　(C)"));
    ASSERT_FALSE(FitsCodePage932("©")) << "the converter must refuse what the code page lacks";
    const std::vector<Text> texts = AllTexts();
    // The result text, seven strings, twelve version entries and the two dialogs' captions and
    // fonts make 24, so over 116 must come from the elements, menus and controls. A table found
    // empty would otherwise pass unnoticed.
    EXPECT_GT(texts.size(), 140u) << "every table was found";
    for (const Text& t : texts)
        EXPECT_TRUE(FitsCodePage932(t.text)) << t.where << ": " << t.text;
}

TEST(ResourceTexts, OneMakerNameInTheVersionBlockAndTheAboutBox)
{
    const std::string maker = AppVersionInfo().companyName;
    // An empty maker would be found in any text, so the searches below would all succeed.
    ASSERT_FALSE(maker.empty());
    const DialogTemplate& about = *FindDialogTemplate(IDD_ABOUT_BOX);
    const std::vector<std::string> credits = Lines(about.items[1].text);
    // Stops the test here if the line count differs, as credits[2] is read next.
    ASSERT_EQ(credits.size(), 11u);
    // rfind with position 0 looks only at the start of the line, so this is a prefix test.
    EXPECT_EQ(credits[2].rfind(maker, 0), 0u) << "the series line begins with the maker: " << credits[2];
    EXPECT_NE(std::string(about.items[2].text).find(maker), std::string::npos) << about.items[2].text;
    EXPECT_NE(std::string(AppVersionInfo().legalCopyright).find(maker), std::string::npos);
}

TEST(ResourceTexts, VersionBlockDescribesAJapaneseApplicationFor32BitWindows)
{
    const VersionInfoResource& v = AppVersionInfo();
    // The numeric version is held apart from the version texts, which are compared as strings
    // further down.
    const std::array<std::uint16_t, 4> version{1, 0, 0, 1};
    EXPECT_EQ(v.fileVersion, version);
    EXPECT_EQ(v.productVersion, version);
    // 0x3F declares six flag bits meaningful, so flags of 0 state that each of them is off.
    EXPECT_EQ(v.fileFlagsMask, 0x3Fu);
    EXPECT_EQ(v.fileFlags, 0u) << "a release build";
    EXPECT_EQ(v.fileOs, 0x4u) << "32-bit Windows";
    EXPECT_EQ(v.fileType, 0x1u) << "an application";
    EXPECT_EQ(v.fileSubtype, 0u);
    // 0x0411 is the language identifier of Japanese in Japan, and 1200 is the code page number of
    // UTF-16.
    EXPECT_EQ(v.language, 0x0411);
    EXPECT_EQ(v.codePage, 1200);
    EXPECT_EQ(ResourceLanguage, 0x0411);
    for (unsigned id : {IDD_ABOUT_BOX, IDD_START_SETTINGS})
        EXPECT_EQ(FindDialogTemplate(id)->language, ResourceLanguage) << id;

    // Each row carries its entry's name so that a failure in the shared loop tells which string
    // differs.
    const struct {
        const char* entry;
        const char* value;
        const char* expected;
    } strings[] = {
        {"FileDescription", v.fileDescription, "Vorrin"},
        {"ProductName", v.productName, "Vorrin"},
        {"InternalName", v.internalName, "Tovik"},
        {"OriginalFilename", v.originalFilename, "Tovik.EXE"},
        {"FileVersion", v.fileVersionText, "2.0"},
        {"ProductVersion", v.productVersionText, "2.0"},
        {"Comments", v.comments, ""},
        {"LegalTrademarks", v.legalTrademarks, ""},
        {"PrivateBuild", v.privateBuild, ""},
        {"SpecialBuild", v.specialBuild, ""},
    };
    for (const auto& s : strings)
        EXPECT_STREQ(s.value, s.expected) << s.entry;
}

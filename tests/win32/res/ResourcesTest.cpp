/*
 * Reads the resources back out of a built module and compares them with their sources: picture and
 * icon files on disk, and the version table compiled into the test. The base fixture opens the
 * module as data and copies raw resource bytes out of it; a derived fixture also loads the version
 * block, which its tests search by sub-block path. Bitmaps and the icon are checked twice, as
 * stored bytes and as Windows loads them.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/win32/WideText.h"
#include "res/ResourceIds.h"
#include "res/VersionInfo.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The file under test: TOVIK_MODULE when set (a Windows path), else this program itself.
std::wstring modulePath()
{
    // A variable that is set but empty counts as unset.
    if (const wchar_t* path = _wgetenv(L"TOVIK_MODULE"); path && *path) {
        return path;
    }
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return self;
}

// A file that cannot be opened comes back empty, so callers check the size before they index into
// it.
Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class FileResources : public testing::Test {
protected:
    void SetUp() override
    {
        path = modulePath();
        // Opened as data, the module runs no code and has no imports resolved; only its resources
        // are reached.
        module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr) << "cannot open " << Narrow(path) << " (error " << GetLastError() << ")";
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so module may still be
        // null.
        if (module) {
            FreeLibrary(module);
        }
    }

    // The bytes of one resource in the file's one language; empty when there is none.
    Bytes resource(const wchar_t* type, unsigned id) const
    {
        HRSRC found = FindResourceExW(module, type, MAKEINTRESOURCEW(id), ResourceLanguage);
        if (!found) {
            return {};
        }
        // LockResource points into the mapped module, so the bytes are copied to stay valid after
        // FreeLibrary.
        auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
        return Bytes(data, data + SizeofResource(module, found));
    }

    std::wstring path;
    HMODULE module = nullptr;
};

// Little-endian: bytes E8 02 read as 0x02E8, which is 744. Bounds are not checked, so the size
// must be asserted first.
std::uint16_t word(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }
std::uint32_t dword(const Bytes& b, std::size_t at) { return word(b, at) | std::uint32_t(word(b, at + 2)) << 16; }

TEST_F(FileResources, BitmapsAreThePictureFilesWithoutTheirFileHeader)
{
    struct Row {
        unsigned id;
        const char* file;
        int width, height;
    };
    for (const Row& row :
         {Row{IDB_TITLE_LOGO, "TitleLogo.bmp", 290, 45}, Row{IDB_STARFIELD_TILE, "StarfieldTile.bmp", 110, 85}}) {
        SCOPED_TRACE(row.file);
        const Bytes file = readFile(std::string(TOVIK_RES_DIR "/") + row.file);
        ASSERT_GT(file.size(), 14u);
        // A bitmap resource is the .bmp file less its 14-byte BITMAPFILEHEADER, hence the
        // comparison from byte 14 on.
        EXPECT_EQ(resource(MAKEINTRESOURCEW(2) /* RT_BITMAP */, row.id), Bytes(file.begin() + 14, file.end()));

        // As the backend loads it, and as a device-independent section, at the picture's size.
        HBITMAP loaded = LoadBitmapW(module, MAKEINTRESOURCEW(row.id));
        ASSERT_NE(loaded, nullptr);
        BITMAP info{};
        GetObjectW(loaded, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, row.width);
        EXPECT_EQ(info.bmHeight, row.height);
        DeleteObject(loaded);
        // LoadBitmapW may convert to the display's format; a DIB section keeps the stored depth,
        // so the 4 bits per pixel are checked here.
        auto* section =
            static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(row.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(section, nullptr);
        DIBSECTION dib{};
        // GetObjectW fills a whole DIBSECTION only for a bitmap that really is a section, so the
        // returned size proves the kind.
        ASSERT_EQ(GetObjectW(section, sizeof dib, &dib), int(sizeof dib));
        EXPECT_EQ(dib.dsBmih.biWidth, row.width);
        EXPECT_EQ(dib.dsBmih.biHeight, row.height);
        EXPECT_EQ(dib.dsBmih.biBitCount, 4);
        DeleteObject(section);
    }
}

TEST_F(FileResources, IconGroupHoldsTheIconFilesOneImage)
{
    const Bytes group = resource(MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, IDR_APP_FRAME);
    // The group is a 6-byte header of three words (reserved, type, count) followed by 14 bytes for
    // each image.
    ASSERT_EQ(group.size(), 6u + 14u) << "one entry";
    EXPECT_EQ(word(group, 2), 1) << "an icon";
    EXPECT_EQ(word(group, 4), 1) << "one image";
    EXPECT_EQ(group[6], 32);
    EXPECT_EQ(group[7], 32);
    EXPECT_EQ(group[8], 16) << "colours";
    EXPECT_EQ(word(group, 12), 4) << "bits per pixel";
    // A 40-byte header, 16 palette entries of 4 bytes, 32 × 32 pixels at 4 bits (512) and a 1-bit
    // mask (128) make 744.
    EXPECT_EQ(dword(group, 14), 744u) << "bytes";

    const Bytes file = readFile(TOVIK_RES_DIR "/Tovik.ico");
    // An entry in the file is 16 bytes, not 14, because it ends in a 4-byte offset where the group
    // has a 2-byte resource id.
    ASSERT_EQ(file.size(), 6u + 16u + 744u);
    const std::size_t offset = dword(file, 6 + 12);
    // The last word of the group's entry, at byte 18, is the id under which the image itself is
    // stored.
    EXPECT_EQ(resource(MAKEINTRESOURCEW(3) /* RT_ICON */, word(group, 18)),
              Bytes(file.begin() + offset, file.begin() + offset + 744));

    auto* icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(IDR_APP_FRAME), IMAGE_ICON, 32, 32, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, 32);
    EXPECT_EQ(colour.bmHeight, 32);
    // GetIconInfo hands out new copies of both bitmaps, which the caller must delete apart from
    // the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}

class VersionBlock : public FileResources {
protected:
    void SetUp() override
    {
        // The base goes first because it sets path, which both version calls below use.
        FileResources::SetUp();
        DWORD ignored = 0;
        // The size is 0 when the file has no version data, which leaves block empty for the next
        // check.
        block.resize(GetFileVersionInfoSizeW(path.c_str(), &ignored));
        ASSERT_FALSE(block.empty()) << "no version block";
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, DWORD(block.size()), block.data()));
    }

    // The value at a sub-block path, and its length in the units VerQueryValueW counts.
    const void* query(const std::wstring& subBlock, UINT* length = nullptr)
    {
        void* value = nullptr;
        UINT size = 0;
        // The size counts bytes for the root and the translation list, but characters for a string
        // entry.
        if (!VerQueryValueW(block.data(), subBlock.c_str(), &value, &size)) {
            return nullptr;
        }
        if (length) {
            *length = size;
        }
        // The pointer leads into block and is good only while block is neither resized nor
        // destroyed.
        return value;
    }

    std::vector<std::uint8_t> block;
};

TEST_F(VersionBlock, FixedPartIsTheTables)
{
    const VersionInfoResource& table = AppVersionInfo();
    UINT length = 0;
    auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(query(L"\\", &length));
    ASSERT_NE(fixed, nullptr);
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const auto& fv = table.fileVersion;
    const auto& pv = table.productVersion;
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD(fv[0]) << 16 | fv[1]);
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD(fv[2]) << 16 | fv[3]);
    EXPECT_EQ(fixed->dwProductVersionMS, DWORD(pv[0]) << 16 | pv[1]);
    EXPECT_EQ(fixed->dwProductVersionLS, DWORD(pv[2]) << 16 | pv[3]);
    EXPECT_EQ(fixed->dwFileFlagsMask, table.fileFlagsMask);
    EXPECT_EQ(fixed->dwFileFlags, table.fileFlags);
    EXPECT_EQ(fixed->dwFileOS, table.fileOs);
    EXPECT_EQ(fixed->dwFileType, table.fileType);
    EXPECT_EQ(fixed->dwFileSubtype, table.fileSubtype);
    // The layer's numbering is Windows' own: an application for 32-bit Windows.
    EXPECT_EQ(fixed->dwFileOS, DWORD(VOS__WINDOWS32));
    // The table is compared with the file above; these fixed constants also catch a wrong value
    // that both share.
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
}

TEST_F(VersionBlock, OneTranslationJapaneseUnicode)
{
    UINT length = 0;
    auto* pairs = static_cast<const WORD*>(query(L"\\VarFileInfo\\Translation", &length));
    ASSERT_NE(pairs, nullptr);
    // Four bytes are exactly one pair of words, language then code page.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(pairs[0], 0x0411);
    EXPECT_EQ(pairs[1], 1200);
    EXPECT_EQ(AppVersionInfo().language, 0x0411);
    EXPECT_EQ(AppVersionInfo().codePage, 1200);
}

TEST_F(VersionBlock, EveryStringEntryIsTheTables)
{
    const VersionInfoResource& t = AppVersionInfo();
    const std::pair<const wchar_t*, const char*> rows[] = {
        {L"Comments", t.comments},
        {L"CompanyName", t.companyName},
        {L"FileDescription", t.fileDescription},
        {L"FileVersion", t.fileVersionText},
        {L"InternalName", t.internalName},
        {L"LegalCopyright", t.legalCopyright},
        {L"LegalTrademarks", t.legalTrademarks},
        {L"OriginalFilename", t.originalFilename},
        {L"PrivateBuild", t.privateBuild},
        {L"ProductName", t.productName},
        {L"ProductVersion", t.productVersionText},
        {L"SpecialBuild", t.specialBuild},
    };
    for (const auto& [name, expected] : rows) {
        SCOPED_TRACE(Narrow(name));
        UINT length = 0;
        // The key is the translation pair in hex: language 0x0411, then code page 1200, which is
        // 0x04B0.
        auto* text = static_cast<const wchar_t*>(query(std::wstring(L"\\StringFileInfo\\041104B0\\") + name, &length));
        ASSERT_NE(text, nullptr) << "missing";
        // The length may take in the terminating null, so wcsnlen stops at the null and never
        // reads past the length.
        EXPECT_EQ(Narrow(std::wstring(text, wcsnlen(text, length))), expected);
    }
    // The maker in Japanese, as the file's properties show it.
    auto* company = static_cast<const wchar_t*>(query(L"\\StringFileInfo\\041104B0\\CompanyName"));
    ASSERT_NE(company, nullptr);
    // Compared as wide text with escaped code points, so neither Narrow nor the source file's
    // encoding plays a part.
    EXPECT_STREQ(company, L"\u30C8\u30FC\u30F4\u30A3\u30AF\u958B\u767A\u5BA4");
}

}  // namespace

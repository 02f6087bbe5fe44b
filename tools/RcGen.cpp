// Writes what Windows and the installer read from the program's resources, from the same tables
// the layer reads at run time: a resource script with the icon, the two bitmaps and the version
// block, and an NSIS include with the product's name, version and maker. Built and run on the
// build machine during the cross build.
// Usage: tovik-rcgen RES_DIR OUT.rc OUT.nsh
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "res/ResourceIds.h"
#include "res/VersionInfo.h"

namespace {

struct Picture {
    const char* kind;
    unsigned id;
    const char* file;
};

constexpr Picture kPictures[] = {
    {"ICON", IDR_APP_FRAME, "Tovik.ico"},
    {"BITMAP", IDB_TITLE_LOGO, "TitleLogo.bmp"},
    {"BITMAP", IDB_STARFIELD_TILE, "StarfieldTile.bmp"},
};

// A string literal of the resource compiler: quotes doubled, backslashes escaped.
std::string rcString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') {
            out += "\"\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out + '"';
}

// A string of NSIS inside double quotes: $ and " and the quote escape itself go through $\.
std::string nsisString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '$') {
            out += "$$";
        } else if (c == '"') {
            out += "$\\\"";
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string hex(std::uint32_t value, int digits)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, unsigned(value));
    return buffer;
}

std::string dotted(const std::array<std::uint16_t, 4>& v, const char* separator)
{
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) {
            out += separator;
        }
        out += std::to_string(v[i]);
    }
    return out;
}

void writeScript(std::ostream& rc, const std::filesystem::path& resDir, const VersionInfoResource& v)
{
    // The texts are UTF-8; without the pragma the compiler reads them in its own code page.
    rc << "#pragma code_page(65001)\n";
    rc << "LANGUAGE 0x" << hex(v.language & 0x3FF, 2) << ", 0x" << hex(v.language >> 10, 2) << "\n\n";
    for (const Picture& p : kPictures) {
        rc << p.id << ' ' << p.kind << ' ' << rcString((resDir / p.file).generic_string()) << '\n';
    }

    const std::pair<const char*, const char*> entries[] = {
        {"Comments", v.comments},
        {"CompanyName", v.companyName},
        {"FileDescription", v.fileDescription},
        {"FileVersion", v.fileVersionText},
        {"InternalName", v.internalName},
        {"LegalCopyright", v.legalCopyright},
        {"LegalTrademarks", v.legalTrademarks},
        {"OriginalFilename", v.originalFilename},
        {"PrivateBuild", v.privateBuild},
        {"ProductName", v.productName},
        {"ProductVersion", v.productVersionText},
        {"SpecialBuild", v.specialBuild},
    };
    rc << "\n1 VERSIONINFO\n"
       << "FILEVERSION " << dotted(v.fileVersion, ",") << '\n'
       << "PRODUCTVERSION " << dotted(v.productVersion, ",") << '\n'
       << "FILEFLAGSMASK 0x" << hex(v.fileFlagsMask, 1) << '\n'
       << "FILEFLAGS 0x" << hex(v.fileFlags, 1) << '\n'
       << "FILEOS 0x" << hex(v.fileOs, 1) << '\n'
       << "FILETYPE 0x" << hex(v.fileType, 1) << '\n'
       << "FILESUBTYPE 0x" << hex(v.fileSubtype, 1) << '\n'
       << "BEGIN\n"
       << "  BLOCK \"StringFileInfo\"\n"
       << "  BEGIN\n"
       << "    BLOCK \"" << hex(v.language, 4) << hex(v.codePage, 4) << "\"\n"
       << "    BEGIN\n";
    // Every standard entry, the empty ones too, so that the block says they are empty.
    for (const auto& [name, text] : entries) {
        rc << "      VALUE \"" << name << "\", " << rcString(text) << '\n';
    }
    rc << "    END\n"
       << "  END\n"
       << "  BLOCK \"VarFileInfo\"\n"
       << "  BEGIN\n"
       << "    VALUE \"Translation\", 0x" << hex(v.language, 4) << ", " << v.codePage << '\n'
       << "  END\n"
       << "END\n";
}

void writeInstallerDefines(std::ostream& nsh, const VersionInfoResource& v)
{
    // makensis reads a UTF-8 file as such only with the byte order mark.
    nsh << "\xEF\xBB\xBF";
    nsh << "!define PRODUCT_NAME " << nsisString(v.productName) << '\n'
        << "!define PRODUCT_VERSION " << nsisString(v.productVersionText) << '\n'
        << "!define PRODUCT_PUBLISHER " << nsisString(v.companyName) << '\n'
        << "!define PRODUCT_COPYRIGHT " << nsisString(v.legalCopyright) << '\n'
        << "!define PRODUCT_INTERNAL_NAME " << nsisString(v.internalName) << '\n'
        << "!define FILE_VERSION " << nsisString(dotted(v.fileVersion, ".")) << '\n';
}

bool writeFile(const std::filesystem::path& path, auto write)
{
    std::ofstream out(path, std::ios::binary);
    write(out);
    out.close();
    if (!out) {
        std::cerr << "tovik-rcgen: cannot write " << path << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: tovik-rcgen RES_DIR OUT.rc OUT.nsh\n";
        return 2;
    }
    const std::filesystem::path resDir = std::filesystem::absolute(argv[1]);
    const VersionInfoResource& v = AppVersionInfo();
    const bool ok = writeFile(argv[2], [&](std::ostream& out) { writeScript(out, resDir, v); }) &&
                    writeFile(argv[3], [&](std::ostream& out) { writeInstallerDefines(out, v); });
    return ok ? 0 : 1;
}

#include "platform/win32/JapaneseFace.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

#include <windows.h>

namespace {

enum class FaceKind { Mincho, Gothic, Other };

std::wstring AsciiLower(std::wstring_view text)
{
    std::wstring lower(text);
    for (wchar_t& c : lower)
        if (c >= L'A' && c <= L'Z')
            c = wchar_t(c - L'A' + L'a');
    return lower;
}

bool Contains(std::wstring_view text, std::wstring_view part) { return text.find(part) != std::wstring_view::npos; }

// By the name first: the fonts' own family bits are often unset (FF_DONTCARE) or say FF_MODERN
// for a fixed-pitch Mincho.
FaceKind KindOf(std::wstring_view name, bool roman, bool swiss)
{
    const std::wstring lower = AsciiLower(name);
    if (Contains(lower, L"sans") || Contains(lower, L"gothic") || Contains(name, L"ゴシック") ||
        Contains(lower, L"meiryo") || Contains(name, L"メイリオ"))
        return FaceKind::Gothic;
    if (Contains(lower, L"mincho") || Contains(name, L"明朝") || Contains(lower, L"serif"))
        return FaceKind::Mincho;
    if (roman)
        return FaceKind::Mincho;
    if (swiss)
        return FaceKind::Gothic;
    return FaceKind::Other;
}

// The proportional faces say so in their names, in English or in Japanese: ＭＳ Ｐゴシック, MS PGothic,
// IPAPMincho, 梅Pゴシック, MS UI Gothic.
bool NamedProportional(std::wstring_view name)
{
    for (const wchar_t* mark : {L"Ｐ", L" P", L"PGothic", L"PMincho", L"Pゴシック", L"P明朝", L"UI"})
        if (Contains(name, mark))
            return true;
    return false;
}

// The faces of Windows itself, in the order they serve in place of the missing one.
const wchar_t* const minchoFaces[] = {L"ms mincho", L"ＭＳ Ｐ明朝", L"ms pmincho",  L"游明朝",
                                      L"yu mincho", L"biz ud明朝",  L"biz udmincho"};
const wchar_t* const gothicFaces[] = {L"ms pgothic", L"ms ui gothic", L"yu gothic ui", L"游ゴシック",    L"yu gothic",
                                      L"メイリオ",   L"meiryo",       L"meiryo ui",    L"ＭＳ ゴシック", L"ms gothic"};

template <std::size_t N>
std::size_t PreferenceOf(const std::wstring& lowerName, const wchar_t* const (&faces)[N])
{
    return std::size_t(std::find(faces, faces + N, lowerName) - faces);
}

}  // namespace

std::wstring ChooseJapaneseFace(std::wstring_view requested, const std::vector<JapaneseFace>& installed)
{
    const FaceKind kind = KindOf(requested, false, false);
    const bool proportional = NamedProportional(requested);
    const JapaneseFace* best = nullptr;
    std::tuple<bool, std::size_t, bool, bool, int, bool, std::wstring_view> bestRank;
    for (const JapaneseFace& face : installed) {
        if (face.name.empty() || face.name.front() == L'@')
            continue;
        const std::wstring lower = AsciiLower(face.name);
        const FaceKind faceKind = KindOf(face.name, face.roman, face.swiss);
        std::size_t preference = std::size(gothicFaces);
        if (faceKind == FaceKind::Mincho)
            preference = PreferenceOf(lower, minchoFaces);
        else if (faceKind == FaceKind::Gothic)
            preference = PreferenceOf(lower, gothicFaces);
        // A face of the other kind still reads: better than one without the glyphs.
        const auto rank = std::make_tuple(
            faceKind != kind, preference, face.fixedPitch == proportional, NamedProportional(face.name) != proportional,
            std::abs(face.cellPerMille - 1000), face.weight != FW_NORMAL, std::wstring_view(face.name));
        if (!best || rank < bestRank) {
            best = &face;
            bestRank = rank;
        }
    }
    return best ? best->name : std::wstring(requested);
}

namespace {

int CALLBACK NoteFace(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM context)
{
    // A bitmap face comes in a few sizes only: none serves 33 or 200 points.
    if (type & RASTER_FONTTYPE)
        return 1;
    auto& faces = *reinterpret_cast<std::vector<JapaneseFace>*>(context);
    const BYTE family = font->lfPitchAndFamily & 0xF0;
    const LONG em = metrics->tmHeight - metrics->tmInternalLeading;
    JapaneseFace face{font->lfFaceName,    family == FF_ROMAN,
                      family == FF_SWISS,  (font->lfPitchAndFamily & 0x03) == FIXED_PITCH,
                      int(font->lfWeight), em > 0 ? int(MulDiv(metrics->tmHeight, 1000, em)) : 1000};
    if (std::none_of(faces.begin(), faces.end(), [&](const JapaneseFace& f) { return f.name == face.name; }))
        faces.push_back(std::move(face));
    return 1;
}

std::vector<JapaneseFace> EnumeratedFaces(HDC dc, std::wstring_view name, BYTE charset)
{
    LOGFONTW filter{};
    filter.lfCharSet = charset;
    name.substr(0, LF_FACESIZE - 1).copy(filter.lfFaceName, LF_FACESIZE - 1);
    std::vector<JapaneseFace> faces;
    EnumFontFamiliesExW(dc, &filter, NoteFace, reinterpret_cast<LPARAM>(&faces), 0);
    return faces;
}

}  // namespace

std::wstring InstalledFaceFor(std::wstring_view requested)
{
    // Only the user-interface thread makes fonts and dialogs; it asks for two faces.
    static std::vector<std::pair<std::wstring, std::wstring>> chosen;
    for (const auto& [asked, face] : chosen)
        if (asked == requested)
            return face;
    HDC screen = GetDC(nullptr);
    std::wstring face(requested);
    if (EnumeratedFaces(screen, requested, DEFAULT_CHARSET).empty())
        face = ChooseJapaneseFace(requested, EnumeratedFaces(screen, L"", SHIFTJIS_CHARSET));
    ReleaseDC(nullptr, screen);
    chosen.emplace_back(requested, face);
    return face;
}

/*
 * Flattens a DialogTemplate into one run of 16-bit words by appending the header, then each item,
 * in the order the system reads them. Nothing written is revisited, so a field left out or added
 * shifts all that follows. TemplateWriter holds the words until Take moves them out, which ends
 * its use.
 */
#include "platform/win32/DialogTemplateBuilder.h"

#include "platform/win32/WideText.h"

namespace {

class TemplateWriter {
public:
    void Word(WORD value) { m_words.push_back(value); }
    void Dword(DWORD value)
    {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Short(std::int16_t value) { Word(WORD(value)); }
    void Text(const char* utf8)
    {
        // A null text is written like an empty one: just the terminating zero.
        for (wchar_t c : Widen(utf8 ? utf8 : ""))
            Word(WORD(c));
        Word(0);
    }
    void Ordinal(WORD value)
    {
        // 0xFFFF tells the reader that a number follows instead of a string.
        Word(0xFFFF);
        Word(value);
    }
    void AlignToDword()
    {
        // Counts from the start of the buffer: 15 words get one of padding, 16 none.
        if (m_words.size() % 2)
            Word(0);
    }
    std::vector<WORD> Take() { return std::move(m_words); }

private:
    std::vector<WORD> m_words;
};

WORD ClassAtom(DialogControlClass controlClass)
{
    switch (controlClass) {
    case DialogControlClass::Button:
        return 0x0080;
    case DialogControlClass::Edit:
        return 0x0081;
    case DialogControlClass::Static:
        return 0x0082;
    }
    return 0x0082;
}

}  // namespace

std::vector<WORD> BuildDialogTemplate(const DialogTemplate& dialogTemplate)
{
    TemplateWriter out;
    out.Dword(dialogTemplate.style);
    out.Dword(dialogTemplate.exStyle);
    out.Word(WORD(dialogTemplate.items.size()));
    out.Short(dialogTemplate.x);
    out.Short(dialogTemplate.y);
    out.Short(dialogTemplate.cx);
    out.Short(dialogTemplate.cy);
    out.Word(0);  // no menu
    out.Word(0);  // the standard dialog class
    out.Text(dialogTemplate.caption);
    // The system looks for these two fields only when the style has DS_SETFONT; written without
    // it, they would be read as the first item.
    if (dialogTemplate.style & DS_SETFONT) {
        out.Word(WORD(dialogTemplate.pointSize));
        out.Text(dialogTemplate.faceName);
    }
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        out.AlignToDword();
        out.Dword(item.style);
        out.Dword(0);
        out.Short(item.x);
        out.Short(item.y);
        out.Short(item.cx);
        out.Short(item.cy);
        out.Word(WORD(item.id));  // IDC_STATIC is 0xFFFF in this format
        out.Ordinal(ClassAtom(item.controlClass));
        if (item.resourceId)
            out.Ordinal(WORD(item.resourceId));
        else
            out.Text(item.text);
        out.Word(0);  // no creation data
    }
    return out.Take();
}

/*
 * Copies a text without its mnemonic markers in one pass.
 */
#include "platform/qt/Mnemonics.h"

QString StripMnemonics(const QString& text, int* underlined)
{
    if (underlined)
        *underlined = -1;
    if (!text.contains(u'&'))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            shown += text[i];
            continue;
        }
        // Steps past the marker, so a pair's second "&" is copied as text: "A&&B&C" gives "A&BC",
        // underlined 3.
        if (++i == text.size())
            break;
        if (underlined && text[i] != u'&' && *underlined < 0)
            *underlined = int(shown.size());
        shown += text[i];
    }
    return shown;
}

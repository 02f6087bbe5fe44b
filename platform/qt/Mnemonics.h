#pragma once

#include <QString>

// Resolves the "&" mnemonic markers of control and DrawText texts: "&&" is one "&", "&x" shows x
// (underlined in controls), a trailing "&" vanishes. underlined, if given, receives the index
// into the result of the first such x, −1 for none.
QString StripMnemonics(const QString& text, int* underlined = nullptr);

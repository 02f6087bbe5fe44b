#pragma once

#include <vector>

#include <QFont>
#include <QString>

// Maps the system's face names to installed faces: "ＭＳ 明朝" to IPAMincho (then other Japanese
// Mincho or serif faces), "ＭＳ Ｐゴシック" to IPAPGothic (then other proportional Japanese
// Gothic faces), so that every script, Latin included, comes out in the mapped face.
// Idempotent.
void InstallFontSubstitutions();

// The Debian packages to install for the system's faces that none of their Japanese faces stands
// in for; empty when there is one for each.
std::vector<const char*> MissingJapaneseFontPackages();

// Regular, upright, em height in pixels = tenths × LogicalDpiY() ÷ 720 rounded to nearest.
QFont PointFont(int tenthsOfPoint, const QString& face);

int LogicalDpiY();  // of the primary screen; 96 without one

// The character cell of a text line: the face's typographic ascent and descent, which for the
// mapped faces add up to the em height as the screens' layout assumes (their Windows-style
// metrics make the cell a tenth taller, and the result text's last line would fall out of its
// box). Faces without those figures keep Qt's metrics.
struct CellMetrics {
    int ascent;
    int descent;
};
CellMetrics TextCellMetrics(const QFont& font);
int CellHeight(const QFont& font);  // ascent + descent of TextCellMetrics

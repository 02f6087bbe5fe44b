#include "platform/qt/Startup.h"

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include "platform/Resources.h"
#include "platform/Wnd.h"
#include "platform/qt/FontMapping.h"

namespace {

std::vector<std::string> programArguments;

// Without the translations installed the dialogs stay in English; nothing else changes.
void InstallJapaneseQtTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// Without a Japanese face every Japanese text is a row of empty boxes; say why, then go on.
void NoticeMissingJapaneseFonts()
{
    const std::vector<const char*> packages = MissingJapaneseFontPackages();
    if (packages.empty())
        return;
    std::string command = "sudo apt install";
    for (const char* package : packages)
        command += std::string(" ") + package;
    // The English sentence is what can be read when no face has Japanese glyphs at all.
    const std::string text =
        "日本語のフォントが見つかりません。日本語の文字は□で表示されることがあります。\n"
        "次のパッケージをインストールしてください。\n\n" +
        command +
        "\n\nNo Japanese font was found, so Japanese text may show as empty boxes. "
        "Install the packages named above.";
    AfxMessageBox(CString(text));
}

}  // namespace

void PrepareQtApplication()
{
    if (const VersionInfoResource* version = AfxGetVersionInfo()) {
        QCoreApplication::setApplicationName(QString::fromUtf8(version->internalName));
        QCoreApplication::setApplicationVersion(QString::fromUtf8(version->productVersionText));
        QCoreApplication::setOrganizationName(QString::fromUtf8(version->companyName));
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("tovik"));  // the installed tovik.desktop
    InstallFontSubstitutions();
    InstallJapaneseQtTranslations();
    NoticeMissingJapaneseFonts();
}

void KeepProgramArguments(int argc, char** argv) { programArguments.assign(argv, argv + argc); }

const std::vector<std::string>& ProgramArguments() { return programArguments; }

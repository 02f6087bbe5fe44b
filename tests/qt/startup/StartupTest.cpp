/*
 * Runs the program's start-up once and checks what it leaves behind: the message about missing
 * fonts, and the Japanese texts of Qt's own dialogs. Both tests go through StartupMessages, so
 * either may run first or alone. Which message is expected depends on the font configuration named
 * in the environment, so the same test covers several configurations, one per process.
 */
#include <iconv.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/qt/Startup.h"
#include "tests/support/ModalWindows.h"

namespace {

// The program's start-up as main runs it, once in this process, each message box confirmed the
// way a user would and its text kept.
const std::vector<QString>& StartupMessages()
{
    // The static is initialised on the first call; later calls return the kept texts without
    // starting up again.
    static const std::vector<QString> messages = [] {
        // The watcher must exist before the start-up, since a modal message box blocks until it is
        // confirmed.
        MessageBoxWatcher watcher;
        PrepareQtApplication();
        return Texts(watcher);
    }();
    return messages;
}

bool FitsCodePage932(const QString& text)
{
    // An iconv without this conversion counts as not fitting, so the test fails instead of passing
    // unchecked.
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == iconv_t(-1))
        return false;
    QByteArray in = text.toUtf8();
    // A CP932 character takes at most two bytes and a UTF-8 one at least one, so twice the input
    // is always enough room.
    std::string out(std::size_t(in.size()) * 2 + 4, '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t fromLeft = std::size_t(in.size()), toLeft = out.size();
    // iconv gives −1 at a character the code page lacks; nothing left over means the whole text
    // was converted.
    const bool fits = iconv(cd, &from, &fromLeft, &to, &toLeft) != size_t(-1) && fromLeft == 0;
    iconv_close(cd);
    return fits;
}

const char* const FontPackages[] = {"fonts-ipafont-mincho", "fonts-ipafont-gothic"};

// The packages that the font configuration this process started with lacks (see CMakeLists.txt).
std::vector<std::string> MissingPackages()
{
    // Only the end of the path counts. An unset variable gives an empty string and falls through
    // to the last return.
    const QString config = qEnvironmentVariable("FONTCONFIG_FILE");
    if (config.endsWith(QStringLiteral("/latin-only-fonts.conf")))
        return {"fonts-ipafont-mincho", "fonts-ipafont-gothic"};
    if (config.endsWith(QStringLiteral("/mincho-only-fonts.conf")))
        return {"fonts-ipafont-gothic"};
    return {};  // the system's fonts, with the packages that the build installs
}

}  // namespace

TEST(Startup, OneJapaneseMessageNamesTheFontPackagesThatAreMissing)
{
    const std::vector<QString>& messages = StartupMessages();
    const std::vector<std::string> missing = MissingPackages();
    if (missing.empty()) {
        // front() is evaluated only when the expectation fails, and then there is a message to
        // show.
        EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
        return;
    }
    ASSERT_EQ(messages.size(), 1u);
    const QString& text = messages.front();
    for (const char* package : FontPackages) {
        const bool named = text.contains(QLatin1String(package));
        // Checks both directions: with only the Mincho font present, the Gothic package must be
        // named and the Mincho one must not.
        EXPECT_EQ(named, std::find(missing.begin(), missing.end(), package) != missing.end()) << package;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("日本語のフォント"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("No Japanese font"))) << "readable without Japanese glyphs";
    EXPECT_TRUE(FitsCodePage932(text)) << text.toStdString();
}

TEST(Startup, QtsOwnDialogsAreInJapaneseWhateverTheLocale)
{
    // Under a Japanese locale the texts could be Japanese without the start-up's doing.
    ASSERT_NE(QLocale::system().language(), QLocale::Japanese) << "run under a locale that is not Japanese";
    // Called for its effect alone: start-up has to be done before the dialogs below are created.
    StartupMessages();
    QFileDialog files(nullptr, QStringLiteral("開く"));
    files.setFileMode(QFileDialog::ExistingFile);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    // These are the object names that Qt's own widget dialog gives its labels.
    EXPECT_EQ(files.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text(), QStringLiteral("ファイル名(&N):"));
    EXPECT_EQ(files.findChild<QLabel*>(QStringLiteral("fileTypeLabel"))->text(), QStringLiteral("ファイルの種類:"));
    auto* buttons = files.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("開く(&O)"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));

    QMessageBox box(QMessageBox::Question, QStringLiteral("Tovik"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
}

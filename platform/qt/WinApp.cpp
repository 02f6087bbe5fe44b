#include "platform/WinApp.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFileDialog>
#include <QScreen>
#include <QSettings>

#include "platform/DocTemplate.h"
#include "platform/qt/Startup.h"
#include "platform/qt/WndPeer.h"

namespace {

// Centred over the frame, as large as it may be for that, and wholly on the frame's screen. Qt
// would leave the place to the window manager (with none, the screen's top-left corner), or centre
// the dialog and then push one wider than the room around the frame's centre to the screen's edge.
void PlaceCentredOver(QDialog& dialog, const QWidget& frame)
{
    const QRect outer = frame.frameGeometry();
    const QRect screen = frame.screen()->availableGeometry();
    const QPoint centre = outer.center();
    const QSize border = outer.size() - frame.size();  // the dialog's frame, taken as the frame's
    const QSize room(2 * std::min(centre.x() - screen.left(), screen.right() - centre.x()) + 1 - border.width(),
                     2 * std::min(centre.y() - screen.top(), screen.bottom() - centre.y()) + 1 - border.height());
    dialog.resize(dialog.sizeHint().boundedTo(room).expandedTo(dialog.minimumSizeHint()));
    const QSize whole = dialog.size() + border;
    const QPoint at(
        std::clamp(centre.x() - (whole.width() - 1) / 2, screen.left(), screen.right() + 1 - whole.width()),
        std::clamp(centre.y() - (whole.height() - 1) / 2, screen.top(), screen.bottom() + 1 - whole.height()));
    dialog.move(at);
}

}  // namespace

int CWinApp::Run()
{
    m_nExitCode = QCoreApplication::exec();
    return ExitInstance();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // The bytes as they came: a file name need not be text in any encoding, and a round trip
    // through QString changes the ones that are not.
    const std::vector<std::string>& arguments = ProgramArguments();
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& param = arguments[i];
        const bool flag = param.starts_with('-');
        rCmdInfo.ParseParam(param.c_str() + (flag ? 1 : 0), flag, i + 1 == arguments.size());
    }
}

void CWinApp::OnFileOpen()
{
    if (m_templates.empty())
        return;
    // Qt's file dialog reads and writes its history in the user's and the system's QtProject.conf,
    // and nothing turns that off. The program keeps no settings: both places are made ones where
    // there is nothing to read and nothing can be written.
    for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::NativeFormat, scope, QStringLiteral("/dev/null"));
    QWidget* frame = PeerWidget(AfxGetMainWnd());
    QFileDialog dialog(frame, QStringLiteral("開く"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QStringLiteral("すべてのファイル (*)"));
    if (frame)
        PlaceCentredOver(dialog, *frame);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QByteArray path = dialog.selectedFiles().front().toLocal8Bit();
    m_templates.front()->OpenDocumentFile(path.constData());
}

void CWinApp::OnAppExit()
{
    if (QWidget* main = PeerWidget(m_pMainWnd))
        main->close();
    else
        QCoreApplication::exit(0);
}

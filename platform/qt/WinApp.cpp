#include "platform/WinApp.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QSettings>

#include "platform/DocTemplate.h"
#include "platform/qt/Startup.h"
#include "platform/qt/WndPeer.h"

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
    QFileDialog dialog(PeerWidget(AfxGetMainWnd()), QStringLiteral("開く"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QStringLiteral("すべてのファイル (*)"));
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

/*
 * A file chooser over a file system model, whose name field decides what is opened. Selecting a
 * file in the list fills that field, and the Open button and an activated file both end in
 * accept(), which enters a folder, refuses a missing name or stores the absolute path. Every
 * change of folder goes through enter(), which keeps m_dir, the list, the label and the name field
 * in step.
 */
#include "platform/qt/OpenFileDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace {
// Labels in Qt's own words, so that its translations apply as they would to its file dialog.
QString QtText(const char* text) { return QCoreApplication::translate("QFileDialog", text); }
}  // namespace

OpenFileDialog::OpenFileDialog(QWidget* owner, const QString& caption, const QString& filterName)
    : QDialog(owner),
      m_model(new QFileSystemModel(this)),
      m_list(new QListView(this)),
      m_folder(new QLabel(this)),
      m_name(new QLineEdit(this))
{
    setWindowTitle(caption);
    m_model->setReadOnly(true);
    // NoDot hides "." but keeps "..", the list's way up to the parent folder.
    m_model->setFilter(QDir::AllEntries | QDir::System | QDir::NoDot);
    m_list->setModel(m_model);
    auto* filter = new QComboBox(this);
    filter->addItem(filterName);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);

    auto* layout = new QFormLayout(this);
    layout->addRow(QtText("Look in:"), m_folder);
    layout->addRow(m_list);
    layout->addRow(QtText("File &name:"), m_name);
    layout->addRow(QtText("Files of type:"), filter);
    layout->addRow(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &OpenFileDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OpenFileDialog::reject);
    connect(m_list, &QListView::activated, this, &OpenFileDialog::activated);
    // The selection model comes with setModel(), so this connection has to follow it. Folders
    // leave the typed name alone.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (index.isValid() && !m_model->isDir(index))
            m_name->setText(m_model->fileName(index));
    });
    enter(QDir::currentPath());
    m_name->setFocus();
    resize(520, 360);
}

void OpenFileDialog::accept()
{
    const QString name = m_name->text();
    if (name.isEmpty())
        return;
    // A relative name is resolved against the folder shown; an absolute one ignores it.
    const QFileInfo info(m_dir, name);
    if (info.isDir()) {
        enter(info.absoluteFilePath());
        return;
    }
    if (!info.exists()) {
        QApplication::beep();
        m_name->selectAll();
        return;
    }
    m_selected = info.absoluteFilePath();
    QDialog::accept();
}

void OpenFileDialog::enter(const QString& folder)
{
    // cleanPath resolves the ".." entry: "/a/b/.." becomes "/a".
    m_dir = QDir(QDir::cleanPath(folder));
    const QString path = m_dir.absolutePath();
    m_list->setRootIndex(m_model->setRootPath(path));
    m_folder->setText(QDir::toNativeSeparators(path));
    m_name->clear();
}

void OpenFileDialog::activated(const QModelIndex& index)
{
    if (m_model->isDir(index)) {
        enter(m_model->filePath(index));
        return;
    }
    // accept() reads the name field, so it must be set first.
    m_name->setText(m_model->fileName(index));
    accept();
}

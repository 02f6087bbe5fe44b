#pragma once

#include <QDialog>
#include <QDir>
#include <QString>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;

// The Open command's dialog: one folder's entries and a name box; gives one existing name that is
// not a folder. Qt's QFileDialog is not used: it reads and writes its history in QtProject.conf in
// the user's configuration folder whenever one is made or destroyed, and nothing turns that off.
class OpenFileDialog final : public QDialog {
    Q_OBJECT
public:
    OpenFileDialog(QWidget* owner, const QString& caption, const QString& filterName);

    QString selectedFile() const { return m_selected; }  // absolute; empty until accepted
    QLineEdit* nameBox() const { return m_name; }

    // The name in the box, relative to the folder shown: a folder is entered, a missing name
    // refused with a beep.
    void accept() override;

private:
    void enter(const QString& folder);
    void activated(const QModelIndex& index);

    QFileSystemModel* m_model;
    QListView* m_list;
    QLabel* m_folder;
    QLineEdit* m_name;
    QDir m_dir;
    QString m_selected;
};

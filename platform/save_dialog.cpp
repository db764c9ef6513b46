#include "save_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMimeDatabase>
#include <QSettings>
#include <QSignalBlocker>
#include <utility>

namespace platform {

namespace {

SaveDialog::Answer& dialog_answer()
{
    static SaveDialog::Answer answer;
    return answer;
}

// Names a file's type and picks its icon from the file's name alone. Qt's own provider reads the
// first bytes of every file the dialog lists, on the window thread, so one file whose read never
// returns (/proc/kmsg, a file on a network share that hangs) would freeze the game for good.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isDir())  // folders are told apart without reading anything
            return QFileIconProvider::icon(info);
        const QIcon themed = QIcon::fromTheme(by_name(info).iconName());
        return themed.isNull() ? QFileIconProvider::icon(File) : themed;
    }

    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType mime = by_name(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeType by_name(const QFileInfo& info) const
    {
        return mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase mimes_;
};

// Qt's item views tell a screen reader that their current item has the focus even while the view
// has not, and from Qt 6.8 the dialog's side bar makes the folder shown its current place: a reader
// that asks what has the focus as the dialog opens found that place instead of the file name box.
// So a view of the dialog has a current item only while it has the focus, and takes back the
// selected one with it. The selection model's signals stay quiet meanwhile: the side bar opens the
// place that becomes current.
class CurrentOnlyWhileFocused : public QObject {
public:
    explicit CurrentOnlyWhileFocused(QAbstractItemView* view)
        : QObject(view)
        , view_(view)
        , watched_(view)
    {
        view->installEventFilter(this);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            if (still_a_view() && !view_->hasFocus())
                QMetaObject::invokeMethod(this, &CurrentOnlyWhileFocused::forget, Qt::QueuedConnection);
        });
        forget();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!still_a_view())
            return false;
        if (event->type() == QEvent::FocusIn)
            recall();
        else if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            forget();
        return false;
    }

private:
    // A view being destroyed loses the focus after it has stopped being a view.
    bool still_a_view() const { return qobject_cast<QAbstractItemView*>(watched_) != nullptr; }

    void forget()
    {
        QItemSelectionModel* items = view_->selectionModel();
        if (view_->hasFocus() || !items->currentIndex().isValid())
            return;
        const QSignalBlocker quiet(items);
        items->clearCurrentIndex();
        view_->viewport()->update();
    }

    void recall()
    {
        QItemSelectionModel* items = view_->selectionModel();
        if (items->currentIndex().isValid() || items->selectedIndexes().isEmpty())
            return;
        const QSignalBlocker quiet(items);
        items->setCurrentIndex(items->selectedIndexes().front(), QItemSelectionModel::NoUpdate);
    }

    QAbstractItemView* view_;
    QObject* watched_;  // the view as a QObject, which it stays until its very end
};

// The game keeps no settings, and Qt's own (the file dialog's history, sizes and last folder, in
// QtProject.conf) are neither read nor written: they are pointed under the null device, which no
// one, not even root, can make into a folder.
void keep_no_qt_settings()
{
    static const bool kept = [] {
        const QString nowhere = QStringLiteral("/dev/null");
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, nowhere);
        return true;
    }();
    (void)kept;
}

} // namespace

void SaveDialog::set_answer(Answer answer)
{
    dialog_answer() = std::move(answer);
}

bool SaveDialog::execute(QWidget* owner)
{
    if (dialog_answer()) {
        const std::optional<QString> chosen = dialog_answer()(*this);
        if (!chosen)
            return false;
        file_name = *chosen;
        return true;
    }
    keep_no_qt_settings();
    NameOnlyIconProvider icons;  // outlives the dialog, whose file model asks it
    QFileDialog dialog(owner, title);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    // The options come first: until the dialog is told not to be the platform's own, it has no file
    // model of Qt's to give the icon provider to, and a desktop theme that offers a dialog (GTK's)
    // would leave Qt's provider, which reads the files, in place of ours.
    // Read-only: the dialog saves a report and deletes, renames or moves nothing (its menu's
    // «Удалить» removed whole folders for good).
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite
                      | QFileDialog::DontUseCustomDirectoryIcons | QFileDialog::ReadOnly);
    dialog.setIconProvider(&icons);
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
        if (view->window() == &dialog)  // the side bar and the file views, not the pop-ups' lists
            new CurrentOnlyWhileFocused(view);
    for (QComboBox* box : dialog.findChildren<QComboBox*>())
        new CurrentOnlyWhileFocused(box->view());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.selectFile(file_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    file_name = dialog.selectedFiles().front();
    return true;
}

} // namespace platform

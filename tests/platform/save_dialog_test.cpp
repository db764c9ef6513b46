// The real save dialog: it never reads the contents of the files it lists, so a file whose read
// never returns (/proc/kmsg for root, a file on a hung network share) cannot freeze the game; it
// opens on the file name box; it deletes nothing; and it reads and writes none of Qt's own
// settings: the program writes nothing but the report. Run offscreen, and in real windows under
// GNOME's platform theme, which offers a dialog of its own (BRUSVEL_TEST_LOOK gtk-dark): the dialog
// is still the game's.
//
// This program stands in for the C library's read(): while a file is marked, a read of it waits
// until the test lets it go, as a read of /proc/kmsg waits for the next kernel message.
#include <QAbstractFileIconProvider>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTreeView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "controls.h"
#include "test_main.h"

namespace {

std::atomic<bool> a_file_is_marked{false};
std::atomic<dev_t> marked_device{0};
std::atomic<ino_t> marked_inode{0};
std::atomic<int> reads_of_the_marked_file{0};
std::mutex let_go_mutex;
std::condition_variable let_go_signal;
bool let_go = false;

void mark(const QString& path)
{
    struct stat info {};
    QVERIFY(stat(QFile::encodeName(path).constData(), &info) == 0);
    marked_device = info.st_dev;
    marked_inode = info.st_ino;
    reads_of_the_marked_file = 0;
    {
        std::lock_guard lock(let_go_mutex);
        let_go = false;
    }
    a_file_is_marked = true;
}

void let_reads_go()
{
    a_file_is_marked = false;
    std::lock_guard lock(let_go_mutex);
    let_go = true;
    let_go_signal.notify_all();
}

} // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t size)
{
    if (a_file_is_marked) {
        struct stat info {};
        if (fstat(fd, &info) == 0 && info.st_ino == marked_inode && info.st_dev == marked_device) {
            ++reads_of_the_marked_file;
            std::unique_lock lock(let_go_mutex);
            let_go_signal.wait(lock, [] { return let_go; });
            errno = EIO;
            return -1;
        }
    }
    return syscall(SYS_read, fd, buffer, size);
}

namespace {

// Watches for a menu holding the expected action: when one shows, it notes that the action was
// offered, closes the menu and chooses the action, as a player does (a disabled action does nothing).
class MenuWatch : public QObject {
public:
    MenuWatch() { qApp->installEventFilter(this); }
    ~MenuWatch() override { qApp->removeEventFilter(this); }

    void expect(QAction* action)
    {
        action_ = action;
        offered_it = false;
    }

    bool offered_it = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(object);
        if (event->type() == QEvent::Show && menu && action_ && menu->actions().contains(action_.data())) {
            offered_it = true;
            QTimer::singleShot(0, menu, &QMenu::close);
            QTimer::singleShot(0, action_.data(), &QAction::trigger);  // its question answered yes
        }
        return false;
    }

private:
    QPointer<QAction> action_;
};

// Everything under `node` that tells a screen reader it has the focus: a control by its object
// name, an item of a list by its text.
QStringList claiming_the_focus(QAccessibleInterface* node)
{
    QStringList claims;
    for (int i = 0; node && i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        if (child->state().focused)
            claims << (child->object() ? child->object()->objectName() : child->text(QAccessible::Name));
        claims << claiming_the_focus(child);
    }
    return claims;
}

QFileDialog* shown_dialog()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Ends every file dialog from any thread, through the window thread's event loop.
void reject_dialogs_later()
{
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (QFileDialog* dialog = shown_dialog())
                dialog->reject();
        },
        Qt::QueuedConnection);
}

// Waits for the dialog to end; after a generous minute it counts as hung, lets the reads go
// and ends the dialog, so that a failure is reported instead of the test hanging for good.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
            std::unique_lock lock(mutex_);
            if (!ended_signal_.wait_for(lock, std::chrono::seconds(60), [this] { return ended_; })) {
                hung = true;
                let_reads_go();
                reject_dialogs_later();
            }
        })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
        }
        ended_signal_.notify_all();
        thread_.join();
    }

    std::atomic<bool> hung{false};

private:
    std::mutex mutex_;
    std::condition_variable ended_signal_;
    bool ended_ = false;
    std::thread thread_;
};

// One key event per character, carrying it as its text, as a keyboard does.
void type_into(QWidget* box, const QString& text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(box, &press);
    }
}

platform::SaveDialog report_dialog()
{
    platform::SaveDialog dialog;
    dialog.file_name = QStringLiteral("Брусвель.txt");
    dialog.filter = QStringLiteral("*.txt");
    dialog.title = QStringLiteral("Сохранить отчет игры");
    return dialog;
}

bool write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every file under the folder with its contents, to see that nothing was added or changed.
QStringList files_under(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files << QDir(folder).relativeFilePath(path) + QLatin1Char('=')
                     + QString::fromUtf8(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    files.sort();
    return files;
}

} // namespace

class SaveDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariable("BRUSVEL_TEST_LOOK").startsWith(QLatin1String("gtk"))) {
            QFile maps(QStringLiteral("/proc/self/maps"));
            QVERIFY(maps.open(QIODevice::ReadOnly));
            QVERIFY2(maps.readAll().contains("libqgtk3.so"), "GNOME's platform theme is not loaded");
        }
        // Qt's settings would live here; a file of them is there already, as another Qt program left it.
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".config"))));
        QVERIFY(write_file(home.filePath(QStringLiteral(".config/QtProject.conf")),
                           "[FileDialog]\nlastVisited=file:///\nviewMode=Detail\n"));
        home_before = files_under(home.path());
    }

    // A save through the dialog leaves Qt's settings as they were: the first dialog of the run opens
    // in the current folder, not the one they name, and nothing is written beside them or in the
    // folder it showed. (Later dialogs of a run open where the last one was left.) Its texts take
    // fallback faces, since a file name may be in any script.
    void dialog_keeps_no_settings()
    {
        const bool georgian_face = !QFontDatabase::families(QFontDatabase::Georgian).isEmpty();
        bool writes_any_script = false;
        QTemporaryDir folder;
        QVERIFY(write_file(folder.filePath(QStringLiteral("old.txt")), "old\r\n"));
        const QStringList folder_before = files_under(folder.path());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));

        QString opened_in;
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = shown_dialog();
            if (!dialog)
                return;
            opened_in = dialog->directory().canonicalPath();
            auto* name_box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            writes_any_script = !(name_box->font().styleStrategy() & QFont::NoFontMerging)
                && (!georgian_face || QFontMetrics(name_box->font()).inFont(QChar(0x10D0)));
            name_box->setText(QStringLiteral("итоги.txt"));
            QTest::keyClick(name_box, Qt::Key_Return);
        });
        bool chosen = false;
        platform::SaveDialog dialog = report_dialog();
        {
            Watchdog watchdog;
            chosen = dialog.execute(nullptr);
        }
        QDir::setCurrent(previous);

        QVERIFY(chosen);
        QVERIFY(writes_any_script);
        QCOMPARE(dialog.file_name, QDir(folder.path()).canonicalPath() + QStringLiteral("/итоги.txt"));
        QCOMPARE(opened_in, QDir(folder.path()).canonicalPath());
        QCOMPARE(files_under(home.path()), home_before);
        QCOMPARE(files_under(folder.path()), folder_before);
    }

    // The dialog lists a folder holding a file whose read never returns and two pipes, whether the
    // player opens that folder or types its name into the name box: the file's contents are never
    // read, and the dialog goes on answering (a timer posted into its loop once the folder is listed
    // fires and closes it).
    void dialog_never_reads_a_file_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("folder opened") << false;
        QTest::newRow("folder typed into the name box") << true;
    }

    void dialog_never_reads_a_file()
    {
        QFETCH(bool, typed);
        QTemporaryDir folder;
        QVERIFY(write_file(folder.filePath(QStringLiteral("kmsg")), "<6>kernel message\n"));
        QVERIFY(write_file(folder.filePath(QStringLiteral("report.txt")), "old report\r\n"));
        QCOMPARE(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
        QCOMPARE(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe.txt"))).constData(), 0600), 0);
        const QString listed = QDir(folder.path()).canonicalPath();

        bool answered = false;
        bool own_dialog = false;
        QString seen;
        QString kmsg_type;
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = shown_dialog();
            if (!dialog)
                return;
            seen = dialog->windowTitle() + QLatin1Char('|') + dialog->nameFilters().join(QLatin1Char(';'));
            // Qt's own dialog on the screen, with the game's way of naming files.
            auto* name_box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            own_dialog = dialog->objectName() == QLatin1String("SaveDialog1") && name_box && name_box->isVisible();
            kmsg_type = dialog->iconProvider()->type(QFileInfo(folder.filePath(QStringLiteral("kmsg"))));
            auto* model = dialog->findChild<QFileSystemModel*>();
            QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog, [&, dialog](const QString& path) {
                if (QDir(path).canonicalPath() == listed)
                    QTimer::singleShot(0, dialog, [&, dialog] {
                        answered = true;
                        dialog->reject();
                    });
            });
            if (typed)
                type_into(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), listed + QLatin1Char('/'));
            else
                dialog->setDirectory(listed);
        });
        mark(folder.filePath(QStringLiteral("kmsg")));
        bool chosen = true;
        bool hung = false;
        {
            Watchdog watchdog;
            platform::SaveDialog dialog = report_dialog();
            chosen = dialog.execute(nullptr);
            hung = watchdog.hung;
        }
        let_reads_go();

        QCOMPARE(seen, QStringLiteral("Сохранить отчет игры|*.txt"));
        QVERIFY(own_dialog);
        QVERIFY(!kmsg_type.isEmpty());
        QCOMPARE(reads_of_the_marked_file.load(), 0);
        QVERIFY(!hung);
        QVERIFY(answered);
        QVERIFY(!chosen);
    }

    // The dialog opens with the focus on the file name box, so that typing names the report and
    // Enter saves it, whatever Qt version draws it; and the file name box is the only thing that a
    // screen reader is told has the focus, also once the folder is listed and shown in the side bar.
    void dialog_opens_on_the_name_box()
    {
        QTemporaryDir folder;
        QVERIFY(write_file(folder.filePath(QStringLiteral("Брусвель.txt")), "old report\r\n"));
        const QString listed = QDir(folder.path()).canonicalPath();
        QString focused = QStringLiteral("no dialog");
        QStringList reader_focus;
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = shown_dialog();
            if (!dialog)
                return;
            focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QStringLiteral("nothing");
            auto* model = dialog->findChild<QFileSystemModel*>();
            QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog, [&, dialog](const QString& path) {
                if (QDir(path).canonicalPath() == listed)
                    QTimer::singleShot(0, dialog, [&, dialog] {
                        reader_focus = claiming_the_focus(QAccessible::queryAccessibleInterface(dialog));
                        dialog->reject();
                    });
            });
            dialog->setDirectory(listed);
        });
        Watchdog watchdog;
        platform::SaveDialog dialog = report_dialog();
        QVERIFY(!dialog.execute(nullptr));
        QCOMPARE(focused, QStringLiteral("fileNameEdit"));
        QCOMPARE(reader_focus, QStringList{QStringLiteral("fileNameEdit")});
    }

    // Neither the Delete key nor the list's menu deletes a folder the dialog lists, even with every
    // question answered yes: the dialog saves the report and destroys nothing. The same steps on
    // Qt's dialog without the game's settings do delete it, so each way really reaches the folder.
    void dialog_deletes_nothing_data()
    {
        QTest::addColumn<bool>("by_menu");
        QTest::addColumn<bool>("games_dialog");
        QTest::newRow("Delete key") << false << true;
        QTest::newRow("menu") << true << true;
        QTest::newRow("Delete key, Qt's dialog as it comes") << false << false;
        QTest::newRow("menu, Qt's dialog as it comes") << true << false;
    }

    void dialog_deletes_nothing()
    {
        QFETCH(bool, by_menu);
        QFETCH(bool, games_dialog);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("old reports")));
        const QString kept = folder.filePath(QStringLiteral("old reports/report.txt"));
        QVERIFY(write_file(kept, "old report\r\n"));
        const QString listed = QDir(folder.path()).canonicalPath();

        // Every question the dialog asks is answered yes (every message, OK).
        QTimer yes;
        connect(&yes, &QTimer::timeout, [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (!box || !box->isVisible())
                    continue;
                if (QAbstractButton* answer = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)
                                                                              : box->button(QMessageBox::Ok))
                    answer->click();
            }
        });
        yes.start(20);
        // The list's menu, as it shows: whether it offers the dialog's delete action, which is then chosen.
        MenuWatch menus;
        QString not_tried = QStringLiteral("the dialog never listed the folder");
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = shown_dialog();
            if (!dialog)
                return;
            auto* model = dialog->findChild<QFileSystemModel*>();
            QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog, [&, dialog, model](const QString& path) {
                if (QDir(path).canonicalPath() == listed)
                    QTimer::singleShot(0, dialog, [&, dialog, model] {
                        not_tried = try_to_delete(dialog, model->index(listed + QStringLiteral("/old reports")), by_menu, menus);
                        QTimer::singleShot(0, dialog, &QFileDialog::reject);
                    });
            });
            dialog->setDirectory(listed);
        });
        bool hung = false;
        {
            Watchdog watchdog;
            if (games_dialog) {
                platform::SaveDialog dialog = report_dialog();
                QVERIFY(!dialog.execute(nullptr));
            } else {
                QFileDialog dialog(nullptr, QStringLiteral("Сохранить отчет игры"));
                dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
                dialog.setAcceptMode(QFileDialog::AcceptSave);
                QCOMPARE(dialog.exec(), int(QDialog::Rejected));
            }
            hung = watchdog.hung;
        }

        QVERIFY(!hung);
        QVERIFY2(not_tried.isEmpty(), qPrintable(not_tried));
        QCOMPARE(QFile::exists(kept), games_dialog);
    }

private:
    // Selects the item in the dialog's list and tries to delete it by the Delete key or by the
    // list's menu; empty when the attempt was made as a player makes it, otherwise why not.
    static QString try_to_delete(QFileDialog* dialog, const QModelIndex& item, bool by_menu, MenuWatch& menus)
    {
        if (!item.isValid())
            return QStringLiteral("the folder is not in the dialog's model");
        QAbstractItemView* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        if (!view->isVisible())
            view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        // The dialog's own delete action, whichever menu shows it.
        auto* delete_action = dialog->findChild<QAction*>(QStringLiteral("qt_delete_action"));
        if (!delete_action)
            return QStringLiteral("the dialog has no delete action");
        view->setCurrentIndex(item);
        const QRect place = view->visualRect(item);
        if (place.isEmpty())
            return QStringLiteral("the folder is not laid out in the list");
        if (!by_menu) {
            // The key as the keyboard sends it to the active window, where Qt's shortcuts take it.
            dialog->activateWindow();
            if (!QTest::qWaitForWindowActive(dialog))
                return QStringLiteral("the dialog never became the active window");
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Delete);
            return {};
        }
        menus.expect(delete_action);
        emit view->customContextMenuRequested(place.center());
        return menus.offered_it ? QString() : QStringLiteral("the list's menu did not offer to delete the folder");
    }

    QTemporaryDir home;
    QStringList home_before;
};

BRUSVEL_TEST_MAIN(SaveDialogTest)
#include "save_dialog_test.moc"

// Saving the report through the results screen's button to targets that cannot or must not be
// written: each gives the error box naming the path (or "Stream write error" for a failure on the
// way) or writes exactly the report; an existing file, device or pipe is never damaged or replaced,
// and no temporary file stays behind. A writable report in a folder where the user may create no
// file is written over in place, but only once the space for the new report is reserved: a full disk
// leaves it as it was too.
//
// Each row runs in a fresh copy of this program: it may give up root for an ordinary user, limit
// the size of files it writes, fail its syncs or mount a small tmpfs, none of which can be undone.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "results_screen_fixture.h"
#include "test_main.h"
#include "text.h"
#include "win.h"
#include "win1251_literal.h"

namespace {

std::atomic<bool> syncs_fail{false};

} // namespace

// Stands in for the C library's fsync in this program, so that a row can make the system report
// a write error only when the data is synced, as a full network share or a failing disk does.
extern "C" int fsync(int fd)
{
    if (syncs_fail) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

constexpr uid_t nobody = 65534;
constexpr const char* child_variable = "BRUSVEL_SAVE_ROW_FOLDER";
const QByteArray old_report("the report saved before\r\n");

// A report with `kills` + 1 enemy entries, 21 + 3 x (kills + 1) Windows-1251 lines.
std::vector<std::string> report_lines(int kills)
{
    std::vector<std::string> lines;
    for (std::string_view line : {"Результаты игры в 'Брусвель'"_w, ""_w, "Имя игрока: Вася"_w, "Ник игрока: Pupkin"_w})
        lines.emplace_back(line);
    while (lines.size() < 21)
        lines.push_back(std::string("Строка "_w) + std::to_string(lines.size() + 1));
    for (int k = 0; k <= kills; ++k) {
        lines.push_back(std::to_string(k) + std::string(": Барыга 2 уровня c 40 рублями"_w));
        lines.push_back(std::string("Имя: Лев Шмыгин Прозвище: Tusk"_w));
        lines.push_back("");
    }
    return lines;
}

QByteArray as_file(const std::vector<std::string>& lines)
{
    QByteArray bytes;
    for (const std::string& line : lines)
        bytes.append(line.data(), static_cast<qsizetype>(line.size())).append("\r\n");
    return bytes;
}

QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// What stands at the path now: nothing, a folder, a device, a pipe, a link, or a file and whose bytes.
QString state_of(const QString& path, const QByteArray& report)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (lstat(native.constData(), &info) != 0)
        return QStringLiteral("none");
    if (S_ISLNK(info.st_mode)) {
        struct stat target {};
        return stat(native.constData(), &target) == 0 && S_ISCHR(target.st_mode) ? QStringLiteral("link to a device")
                                                                                  : QStringLiteral("link");
    }
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder");
    if (S_ISCHR(info.st_mode))
        return QStringLiteral("device");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("pipe");
    const QByteArray bytes = read_file(path);
    if (bytes == report)
        return QStringLiteral("the report");
    if (bytes == old_report)
        return QStringLiteral("as before");
    return QStringLiteral("other bytes (%1)").arg(bytes.size());
}

// Gives up root for the ordinary user nobody for good; an ordinary user stays who it is.
bool become_ordinary_user()
{
    if (geteuid() != 0)
        return true;
    return setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0 && setuid(0) != 0;
}

// Hands a folder or file to the ordinary user the row runs as (when the test runs as root).
void give_to_user(const QString& path)
{
    if (geteuid() == 0 && chown(QFile::encodeName(path).constData(), nobody, nobody) != 0)
        std::perror("chown");
}

// A tmpfs of 64 KiB in a mount namespace of this process only, holding the old report (the user's)
// and filled to the last byte; in a `locked` one only root may create files.
QString mount_full_tmpfs(const QString& folder, bool locked)
{
    if (geteuid() != 0)
        return QStringLiteral("mounting a tmpfs needs root");
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("no mount namespace of its own (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    QDir().mkpath(folder);
    const char* options = locked ? "size=64k,mode=0755" : "size=64k,mode=0777";
    if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options) != 0)
        return QStringLiteral("cannot mount a tmpfs (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (!write_file(folder + QStringLiteral("/report.txt"), old_report))
        return QStringLiteral("cannot write the old report on the tmpfs");
    give_to_user(folder + QStringLiteral("/report.txt"));
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QStringLiteral("cannot fill the tmpfs");
    const QByteArray block(512, 'f');
    while (filler.write(block) > 0) {
    }
    return QString();
}

} // namespace

class SaveTargetsTest : public QObject, private ResultsScreenFixture {
    Q_OBJECT

private slots:
    void save_targets_data()
    {
        QTest::addColumn<QString>("target");  // under the row's folder, unless it starts with '/'
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("kills");       // the report's size: 0 gives 24 lines, 600 about 60 KiB
        QTest::addColumn<bool>("as_root");    // false: as the ordinary user nobody when the test runs as root
        QTest::addColumn<QString>("message"); // the error box, %1 the path; empty: the save succeeds
        QTest::addColumn<QString>("after");   // what stands at the target afterwards

        const QString cannot_create = QStringLiteral("Cannot create file %1");
        const QString write_error = QStringLiteral("Stream write error");
        QTest::newRow("new report") << "home/Брусвель.txt" << "" << 0 << false << "" << "the report";
        QTest::newRow("name without extension") << "home/report" << "" << 0 << false << "" << "the report";
        QTest::newRow("existing longer report replaced whole") << "home/report.txt" << "long old report" << 0 << false
                                                               << "" << "the report";
        QTest::newRow("long report over an old one") << "home/report.txt" << "old report" << 600 << false << ""
                                                     << "the report";
        QTest::newRow("missing folder") << "home/missing/report.txt" << "" << 0 << false << cannot_create << "none";
        QTest::newRow("folder the user may not write") << "locked/report.txt" << "" << 0 << false << cannot_create
                                                       << "none";
        QTest::newRow("writable report in a folder the user may not write")
            << "locked/report.txt" << "old report" << 0 << false << "" << "the report";
        QTest::newRow("writable longer report in a folder the user may not write")
            << "locked/report.txt" << "long old report" << 0 << false << "" << "the report";
        QTest::newRow("writable report in a folder the user may not write, disk full on the way")
            << "locked/report.txt" << "old report, files up to 100 bytes" << 600 << false << write_error
            << "as before";
        // 249 to 255 bytes leave no room for a temporary name of the form "<name>.XXXXXX".
        const QString letters_122(122, QChar(0x0436));  // ж, two bytes each
        QTest::newRow("new report, 255-byte name") << "home/" + letters_122 + "жжжx.txt" << "" << 0 << false << ""
                                                   << "the report";
        QTest::newRow("report with a 249-byte name replaced") << "home/" + letters_122 + "x.txt" << "old report" << 0
                                                              << false << "" << "the report";
        QTest::newRow("report with a 255-byte name replaced") << "home/" + letters_122 + "жжжx.txt" << "old report" << 0
                                                              << false << "" << "the report";
        QTest::newRow("256-byte name") << "home/" + letters_122 + "жжжж.txt" << "" << 0 << false << cannot_create
                                       << "none";
        QTest::newRow("read-only report") << "home/report.txt" << "read-only report" << 0 << false << cannot_create
                                          << "as before";
        QTest::newRow("read-only report, as root") << "home/report.txt" << "read-only report" << 0 << true
                                                   << cannot_create << "as before";
        QTest::newRow("name of a folder") << "home/report.txt" << "folder" << 0 << false << cannot_create << "folder";
        QTest::newRow("device /dev/null, as root") << "/dev/null" << "" << 0 << true << cannot_create << "device";
        QTest::newRow("device /dev/full, as root") << "/dev/full" << "" << 0 << true << cannot_create << "device";
        QTest::newRow("pipe, as root") << "home/pipe.txt" << "pipe" << 0 << true << cannot_create << "pipe";
        QTest::newRow("link to a device, as root") << "home/link.txt" << "link to /dev/null" << 0 << true
                                                   << cannot_create << "link to a device";
        QTest::newRow("disk full at the first byte") << "home/report.txt" << "no file may grow" << 0 << false
                                                     << write_error << "none";
        QTest::newRow("disk full on the way, short report") << "home/report.txt" << "old report, files up to 100 bytes"
                                                            << 0 << false << write_error << "as before";
        QTest::newRow("disk full on the way, long report") << "home/report.txt" << "old report, files up to 100 bytes"
                                                           << 600 << false << write_error << "as before";
        QTest::newRow("disk full, reported only at sync") << "home/report.txt" << "old report, syncs fail" << 0 << false
                                                          << write_error << "as before";
        QTest::newRow("full tmpfs") << "home/disk/report.txt" << "full tmpfs" << 0 << false << write_error
                                    << "as before";
        // Written in place: a report that fits in the old one's blocks is saved, a longer one is not begun.
        QTest::newRow("full tmpfs, folder the user may not write, report fits")
            << "locked/disk/report.txt" << "full tmpfs, locked" << 0 << false << "" << "the report";
        QTest::newRow("full tmpfs, folder the user may not write, report does not fit")
            << "locked/disk/report.txt" << "full tmpfs, locked" << 600 << false << write_error << "as before";
    }

    void save_targets()
    {
        QFETCH(QString, target);
        QFETCH(QString, setup);
        QFETCH(int, kills);
        QFETCH(bool, as_root);
        QFETCH(QString, message);
        QFETCH(QString, after);

        if (const QString folder = qEnvironmentVariable(child_variable); !folder.isEmpty()) {
            const QString seen = save_in_this_process(folder, target, setup, kills, as_root);
            std::printf("\nrow result: %s\n", seen.toUtf8().constData());
            std::fflush(stdout);
            std::_Exit(0);
        }

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                 | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        const QString seen = run_row_in_child(folder.path());
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwx"), folder.path()});
        if (seen.startsWith(QLatin1String("skip: ")))
            QSKIP(qPrintable(seen.mid(6)));

        const QString path = target.startsWith(QLatin1Char('/')) ? target : QStringLiteral("<folder>/") + target;
        const QString box = message.isEmpty() ? QString() : message.contains(QLatin1String("%1")) ? message.arg(path) : message;
        QCOMPARE(seen, QStringLiteral("errors [%1]; target %2; rest of its folder unchanged; memo %3 lines")
                           .arg(box, after)
                           .arg(21 + 3 * (kills + 1)));
    }

private:
    // Re-runs this row in a fresh copy of the program and returns the line it reports.
    QString run_row_in_child(const QString& folder)
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(child_variable), folder);
        child.setProcessEnvironment(environment);
        const QString row = QStringLiteral("%1:%2").arg(QString::fromLatin1(QTest::currentTestFunction()),
                                                        QString::fromUtf8(QTest::currentDataTag()));
        child.start(QCoreApplication::applicationFilePath(), {row});
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished();
            return QStringLiteral("the child hung");
        }
        const QString output = QString::fromUtf8(child.readAllStandardOutput());
        const qsizetype at = output.lastIndexOf(QLatin1String("\nrow result: "));
        if (child.exitStatus() != QProcess::NormalExit || at < 0)
            return QStringLiteral("the child failed: ") + output + QString::fromLocal8Bit(child.readAllStandardError());
        return output.mid(at + 13).section(QLatin1Char('\n'), 0, 0);
    }

    QString save_in_this_process(const QString& folder, const QString& target, const QString& setup, int kills,
                                 bool as_root)
    {
        const QString home = folder + QStringLiteral("/home");
        const QString locked = folder + QStringLiteral("/locked");
        QDir().mkpath(home);
        QDir().mkpath(locked);
        give_to_user(home);
        const QString path = target.startsWith(QLatin1Char('/')) ? target : folder + QLatin1Char('/') + target;
        const QString parent = QFileInfo(path).path();

        if (setup.startsWith(QLatin1String("old report"))) {
            write_file(path, old_report);
            give_to_user(path);
        } else if (setup == QLatin1String("long old report")) {
            write_file(path, QByteArray(100000, 'z'));
            give_to_user(path);
        } else if (setup == QLatin1String("read-only report")) {
            write_file(path, old_report);
            if (!as_root)
                give_to_user(path);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        } else if (setup == QLatin1String("folder")) {
            QDir().mkpath(path);
        } else if (setup == QLatin1String("pipe")) {
            if (mkfifo(QFile::encodeName(path).constData(), 0666) != 0)
                return QStringLiteral("cannot make a pipe");
        } else if (setup == QLatin1String("link to /dev/null")) {
            if (symlink("/dev/null", QFile::encodeName(path).constData()) != 0)
                return QStringLiteral("cannot make a link");
        } else if (setup.startsWith(QLatin1String("full tmpfs"))) {
            if (const QString failure = mount_full_tmpfs(parent, setup.endsWith(QLatin1String("locked")));
                !failure.isEmpty())
                return QStringLiteral("skip: a really full disk needs a tmpfs of its own: %1; the rows that limit the "
                                      "file size inject the same failure")
                    .arg(failure);
        }
        // The folder the user may not write: root's own when the test runs as root, else read-only.
        if (geteuid() != 0)
            QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);

        // A reader keeps the pipe open, so that a save that wrongly opened it would write, not wait.
        const int pipe_reader = setup == QLatin1String("pipe") ? open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK) : -1;
        const bool inside = path.startsWith(folder);
        const QStringList before = inside ? entries(parent) : QStringList();

        const std::vector<std::string> lines = report_lines(kills);
        Win_Form->Memo1->clear_lines();
        for (const std::string& line : lines)
            Win_Form->Memo1->add_line(platform::from_win1251(line));

        if (!as_root && !become_ordinary_user())
            return QStringLiteral("skip: cannot become the ordinary user nobody (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        rlimit no_limit{};
        getrlimit(RLIMIT_FSIZE, &no_limit);
        if (setup.contains(QLatin1String("no file may grow")) || setup.contains(QLatin1String("files up to 100 bytes"))) {
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
            const rlimit limit{setup.contains(QLatin1String("no file may grow")) ? rlim_t(0) : rlim_t(100), no_limit.rlim_max};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        syncs_fail = setup.contains(QLatin1String("syncs fail"));

        platform::SaveDialog::set_answer([path](const platform::SaveDialog&) { return std::optional(path); });
        Win_Form->BitBtn1->click();

        syncs_fail = false;
        setrlimit(RLIMIT_FSIZE, &no_limit);

        QString state = state_of(path, as_file(lines));
        if (pipe_reader >= 0) {
            char byte = 0;
            if (read(pipe_reader, &byte, 1) > 0)
                state += QStringLiteral(" written to");
            close(pipe_reader);
        }
        QStringList now = inside ? entries(parent) : QStringList();
        now.removeOne(QFileInfo(path).fileName());
        QStringList expected = before;
        expected.removeOne(QFileInfo(path).fileName());
        return QStringLiteral("errors [%1]; target %2; rest of its folder %3; memo %4 lines")
            .arg(errors.join(QLatin1String(" | ")).replace(folder, QLatin1String("<folder>")), state,
                 now == expected ? QStringLiteral("unchanged") : QStringLiteral("now ") + now.join(QLatin1Char(',')))
            .arg(Win_Form->Memo1->lines().size());
    }
};

BRUSVEL_TEST_MAIN(SaveTargetsTest)
#include "save_targets_test.moc"

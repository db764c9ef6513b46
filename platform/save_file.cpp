#include "save_file.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <cerrno>
#include <climits>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "application.h"

namespace platform {

namespace {

const char* const write_error = "Stream write error";

// QSaveFile::commit ignores what syncing reports, yet a full disk or a network share may only
// report a failed write then: sync here and count a failure as a failed write.
bool synced(int handle)
{
#ifdef Q_OS_UNIX
    return ::fsync(handle) == 0 || errno == EINVAL;  // EINVAL: the file cannot be synced at all
#else
    return true;
#endif
}

// Every byte written, flushed and synced.
bool write_all(QFileDevice& file, const QByteArray& bytes)
{
    return file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError
        && synced(file.handle());
}

// The file a save ends in: the path with its symbolic links followed, as QSaveFile follows them.
QFileInfo final_target(const QString& path)
{
    QFileInfo target(path);
    for (int depth = 0; depth < 128 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    return target;
}

// The longest file name, in bytes, that the target's folder allows.
qsizetype longest_name(const QFileInfo& target)
{
#ifdef Q_OS_UNIX
    const long limit = ::pathconf(QFile::encodeName(target.absolutePath()).constData(), _PC_NAME_MAX);
    if (limit > 0)
        return limit;
#endif
    return NAME_MAX;
}

// The usual way: QSaveFile writes the new text to "<name>.XXXXXX" beside the target, which replaces
// the old file only when all of it is on disk.
void save_through_qsavefile(const QString& path, const QByteArray& bytes, const QString& cannot_create)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(cannot_create);
    if (!write_all(file, bytes)) {
        file.cancelWriting();
        throw Error(QString::fromLatin1(write_error));
    }
    if (!file.commit())
        throw Error(QString::fromLatin1(write_error));
}

// For a file whose name leaves no room for QSaveFile's ".XXXXXX": the new text goes to a temporary
// file with a short name beside it, renamed over the old file only when all of it is on disk.
void save_through_short_temporary(const QFileInfo& target, const QByteArray& bytes, const QString& cannot_create)
{
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.brusvel.XXXXXX"));
    if (!file.open())
        throw Error(cannot_create);
    file.setPermissions(target.permissions());
    if (!write_all(file, bytes))
        throw Error(QString::fromLatin1(write_error));  // the temporary file goes with `file`
    const QByteArray written = QFile::encodeName(file.fileName());
    if (written.isEmpty()
        || std::rename(written.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw Error(QString::fromLatin1(write_error));
    file.setAutoRemove(false);
}

#ifdef Q_OS_UNIX
// Whether the file system has the blocks for the file's first `size` bytes, which can then be
// written without running out of space. When not, the file is left as it was: posix_fallocate may
// have lengthened it before the space ran out.
bool reserved(int handle, off_t old_size, off_t size)
{
    if (size == 0 || ::posix_fallocate(handle, 0, size) == 0)
        return true;
    [[maybe_unused]] const int ignored = ::ftruncate(handle, old_size);
    return false;
}

bool written_from_start(int handle, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t count = ::pwrite(handle, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += count;
    }
    return true;
}

// For a writable file in a folder where no file may be created, so that no temporary file can take
// the new text: it is written over the old one, but only once the space for all of it is reserved,
// so that a full disk leaves the old file byte for byte. (QSaveFile's own fallback for this case
// empties the file as it opens it.) Only a failing disk, or a file system that copies every block
// it writes over, can still leave it partly overwritten.
void save_in_place(const QFileInfo& target, const QByteArray& bytes, const QString& cannot_create)
{
    const QByteArray name = QFile::encodeName(target.absoluteFilePath());
    // Read and write if it may be read: where the file system cannot reserve space, the C library
    // reserves it by reading and writing a byte of every block.
    int handle = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (handle < 0)
        handle = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    const auto close_it = qScopeGuard([handle] {
        if (handle >= 0)
            ::close(handle);
    });
    struct stat old {};
    if (handle < 0 || ::fstat(handle, &old) != 0 || !S_ISREG(old.st_mode))
        throw Error(cannot_create);
    if (!reserved(handle, old.st_size, bytes.size()) || !written_from_start(handle, bytes)
        || ::ftruncate(handle, bytes.size()) != 0 || !synced(handle))
        throw Error(QString::fromLatin1(write_error));
}
#else
void save_in_place(const QFileInfo& target, const QByteArray& bytes, const QString& cannot_create)
{
    QSaveFile file(target.absoluteFilePath());
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(cannot_create);
    if (!write_all(file, bytes) || !file.commit())
        throw Error(QString::fromLatin1(write_error));
}
#endif

} // namespace

void save_bytes(const QString& path, const QByteArray& bytes)
{
    const QString cannot_create = QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path));
    const QFileInfo target = final_target(path);
    // Only a regular file is ever replaced, and never one marked read-only (not even by root,
    // whom the user's write permission does not stop).
    const QFileDevice::Permissions permissions = target.permissions();
    if (path.isEmpty() || (target.exists() && !target.isFile())
        || (target.exists() && !(permissions & QFileDevice::WriteUser && permissions & QFileDevice::WriteOwner))
        || QFile::encodeName(target.fileName()).size() > longest_name(target))
        throw Error(cannot_create);

    if (target.exists() && !QFileInfo(target.absolutePath()).isWritable())
        save_in_place(target, bytes, cannot_create);
    else if (target.exists() && QFile::encodeName(target.fileName()).size() + 7 > longest_name(target))
        save_through_short_temporary(target, bytes, cannot_create);
    else
        save_through_qsavefile(path, bytes, cannot_create);
}

} // namespace platform

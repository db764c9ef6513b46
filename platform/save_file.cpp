#include "save_file.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <climits>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "application.h"

namespace platform {

namespace {

const char* const write_error = "Stream write error";

// QSaveFile::commit ignores what syncing reports, yet a full disk or a network share may only
// report a failed write then: sync here and count a failure as a failed write.
bool synced(QFileDevice& file)
{
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0 || errno == EINVAL;  // EINVAL: the file cannot be synced at all
#else
    return true;
#endif
}

// Every byte written, flushed and synced.
bool write_all(QFileDevice& file, const QByteArray& bytes)
{
    return file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError && synced(file);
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
// the old file only when all of it is on disk. With `in_place`, for a writable file in a folder where
// no file may be created, QSaveFile writes over the old file directly instead; a failure on the way
// then leaves the old file cut short or partly overwritten, since there is nowhere else to write.
void save_through_qsavefile(const QString& path, const QByteArray& bytes, bool in_place, const QString& cannot_create)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(in_place);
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
        save_through_qsavefile(path, bytes, true, cannot_create);
    else if (target.exists() && QFile::encodeName(target.fileName()).size() + 7 > longest_name(target))
        save_through_short_temporary(target, bytes, cannot_create);
    else
        save_through_qsavefile(path, bytes, false, cannot_create);
}

} // namespace platform

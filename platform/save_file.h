// Saving a file the way the results screen saves its report: whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Writes the bytes to the file at `path`, creating it or replacing it whole. Only a regular file
// that is not marked read-only is ever replaced (symbolic links followed); the new bytes go to a
// temporary file beside it, written, flushed and synced, which is then renamed over it. Where no
// file may be created beside it, a writable file is written over in place instead, once the space
// for the new bytes is reserved: a full disk leaves it as it was, a failing disk may leave it partly
// overwritten. A name too long for the temporary name beside it gets a short one.
// Throws platform::Error "Cannot create file <path>" when the file cannot be created or must not
// be replaced, "Stream write error" when writing fails on the way.
void save_bytes(const QString& path, const QByteArray& bytes);

} // namespace platform

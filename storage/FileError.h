#pragma once

namespace Trelk {

// Why a file operation failed: what it was doing, and the system's error number. Callers
// turn it into the message a user reads; nothing here speaks to the user.
struct FileError
{
    enum class Step
    {
        None,           // no failure
        Missing,        // nothing at the name (ENOENT, ENOTDIR), for a read
        FollowLinks,    // a link of the name could not be read, or the chain was too long
        LinkRefused,    // another user's link in a sticky folder others may write (EACCES)
        NotRegular,     // the name is something else than a regular file (code 0, or ELOOP
                        // for a link not followed, ENXIO for a socket)
        TooLarge,       // the file is larger than the caller reads (code 0)
        Read,           // the file could not be read
        WriteRefused,   // the file's permissions do not allow writing it
        Lock,           // the lock could not be taken (EWOULDBLOCK: held past the deadline)
        LockNotCreated, // no lock file could be made in the folder
        LockInTheWay,   // something that is no lock file stands at the lock file's name
        LockIsTheFile,  // the lock file is another name of the file itself (code 0)
        CreateBeside,   // no temporary file could be made in the folder
        KeepPermissions,
        Write,
        Replace,    // the rename over the old file failed
        Rewrite,    // rewriting the file in place failed; see oldContentKept
        NameChanged // the name kept leading to another file while this waited
    };

    Step step = Step::None;
    int code = 0;
    // For Rewrite: whether the file still holds the content it had before.
    bool oldContentKept = true;

    bool failed() const { return step != Step::None; }
    bool missing() const { return step == Step::Missing; }
};

} // namespace Trelk

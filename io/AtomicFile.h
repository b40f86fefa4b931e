#pragma once
// Replacing a file so that a failure can never be reported as success nor damage the old file.
// The bytes go to a new file beside the target; every write, the sync to disk and the close are
// checked; only then is the new file renamed over the target. On any failure the new file is
// removed and the target is left exactly as it was.
#include <QByteArray>
#include <QString>
#include <functional>

enum class WriteStep { Create, Write, Sync, Close, Rename };

struct WriteOutcome {
    bool Ok = false;
    int Error = 0; // the system's error number when a step failed
    WriteStep Step = WriteStep::Create;
    bool NotRegular = false; // the target exists but is no plain file (error 0)
};

// After a successful write the folder is tidied: the new files of saves that were killed
// part-way, older than LeftoverAgeSeconds, are removed.
WriteOutcome WriteFileAtomically(const QString& path, const QByteArray& bytes);
constexpr long LeftoverAgeSeconds = 60 * 60;

// A test seam: called before each step (before each chunk for Write); a nonzero result makes
// that step fail with this error number, as if the system had returned it.
using WriteFaultHook = std::function<int(WriteStep)>;
void SetWriteFaultHook(WriteFaultHook hook); // an empty hook removes it

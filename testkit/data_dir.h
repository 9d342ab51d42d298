// A temporary data directory with the file manager started on it ("-r" the directory) for one
// test; the file manager is shut down again when it goes.
#pragma once

#include "testkit/temp_dir.h"

namespace testkit {

class FileManagerDataDir : public TempDir {
public:
    FileManagerDataDir();
    ~FileManagerDataDir();
};

}  // namespace testkit

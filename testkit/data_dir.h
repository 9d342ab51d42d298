// A temporary data directory with the file manager started on it ("-r" the directory) for one
// test; the file manager is shut down again when it goes. And the least data set the data-file
// table opens on.
#pragma once

#include "testkit/temp_dir.h"

namespace testkit {

class FileManagerDataDir : public TempDir {
public:
    FileManagerDataDir();
    ~FileManagerDataDir();
};

// Every required file of the data-file table, each holding one small record of zeros.
void WriteRequiredDataFiles(const TempDir& dir);

}  // namespace testkit

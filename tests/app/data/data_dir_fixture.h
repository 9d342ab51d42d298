// A data directory for one test: the file manager started on it, every required file of the
// data-file table present with one small record, and the table closed again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/data/data_files.h"
#include "testkit/data_dir.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/temp_user_dirs.h"

class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override { testkit::WriteRequiredDataFiles(dir); }

    void TearDown() override { CloseDataFiles(); }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        dir.Write(name, bytes);
    }
    void WriteText(const std::string& name, const std::string& text) { dir.WriteText(name, text); }
    void WritePair(const std::string& index, const std::string& data,
                   const testkit::IndexedFiles& files) {
        Write(index, files.index);
        Write(data, files.data);
    }

    testkit::TempUserDirs userDirs;
    testkit::FileManagerDataDir dir;
};

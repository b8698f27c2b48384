/*
 * Gives store tests a private directory to write in and a capture of the log. The fixture owns
 * both, so they last exactly as long as one test.
 */
#pragma once

// A fresh temporary data dir per test, removed afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace storetest {

class TempDir {
public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "herocity-store-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real directory name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

class StoreTest : public ::testing::Test {
protected:
  StoreTest() { engine::Log::SetEchoToStderr(false); }
  std::filesystem::path File() const { return dir_.path() / "test.db"; }

  TempDir dir_;
  engine::LogCapture log_;
};

}  // namespace storetest

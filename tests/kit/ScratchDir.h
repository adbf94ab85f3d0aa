/*
 * Gives each gtest test its own empty folder under the system temp directory, named from the
 * process id, suite and test name. The folder is wiped and recreated on construction and removed
 * on destruction. file, write and read resolve names inside it, and write first creates any
 * missing parent folders.
 */
#pragma once
// A fresh, empty folder for one test, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

struct ScratchDir {
    std::filesystem::path path;

    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("kit-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // Clears leftovers from an earlier run with the same process id and test name, so every
        // test starts empty.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path, ec);
    }

    std::string file(const std::string& name) const { return (path / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((path / name).parent_path());
        std::ofstream(path / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

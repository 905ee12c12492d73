#include "rudik/win32/profile.hpp"

#include "rudik/win32/windows.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace rudik::win32 {
namespace {

class Profiles : public testing::Test {
protected:
    ~Profiles() override { std::filesystem::remove(path); }

    std::string bytes() const {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                        std::to_string(GetCurrentProcessId()) + ".ini");
    Profile profile{path.wstring()};
};

TEST_F(Profiles, ANewFileIsUnicodeAndKeepsStringsAsTheyAre) {
    EXPECT_EQ(profile.readStringProfile(L"Find", L"key"), L"");
    EXPECT_FALSE(std::filesystem::exists(path));
    for (const wchar_t* value :
         {L"検索\xD83D\xDE00", L"  indented\t", L"\"quoted\"", L"'a'", L"\"", L" ", L"a=b;c", L""}) {
        EXPECT_TRUE(profile.writeStringProfile(L"Find", L"key", value));
        EXPECT_EQ(profile.readStringProfile(L"Find", L"key", L"default"), value);
    }
    EXPECT_TRUE(bytes().starts_with("\xFF\xFE"));

    profile.writeStringProfile(L"Find", L"key", std::wstring(1500, L'x').c_str());
    EXPECT_EQ(profile.readStringProfile(L"Find", L"key"), std::wstring(1023, L'x'));
    profile.writeStringProfile(L"Find", L"key", nullptr);
    EXPECT_FALSE(profile.writeStringProfile(L"Find", L"key", L"a\n[Search]\nlibrary=evil.dll"));
    EXPECT_EQ(profile.readStringProfile(L"Find", L"key", L"default"), L"default");
}

TEST_F(Profiles, AnExistingFileKeepsItsEncoding) {
    std::ofstream(path) << "[View]\nwidth=12\n";
    EXPECT_EQ(profile.readIntegerProfile(L"View", L"width", 0), 12u);
    EXPECT_TRUE(profile.writeIntegerProfile(L"View", L"height", 0xFFFFFFFF));
    EXPECT_EQ(bytes(), "[View]\r\nwidth=12\r\nheight=4294967295\r\n");
}

TEST_F(Profiles, ADamagedStructureIsNotRead) {
    POINT point{};
    EXPECT_TRUE(profile.writeStructureProfile(L"View", L"point", POINT{3, 4}));
    EXPECT_TRUE(profile.readStructureProfile(L"View", L"point", point));
    profile.writeStringProfile(L"View", L"point", L"090000000900000000");
    EXPECT_FALSE(profile.readStructureProfile(L"View", L"point", point));
    EXPECT_EQ(point.y, 4);
}

TEST(Profile, IsNamedAfterTheExecutableAndInertWithoutAName) {
    EXPECT_EQ(Profile::fileNameBeside(L"C:\\a.b\\editor.exe"), L"C:\\a.b\\editor.ini");
    Profile nameless(Profile::fileNameBeside(L"C:\\tool"));
    EXPECT_FALSE(nameless.writeIntegerProfile(L"View", L"width", 1));
    EXPECT_EQ(nameless.readIntegerProfile(L"View", L"width", 8), 8u);
}

} // namespace
} // namespace rudik::win32

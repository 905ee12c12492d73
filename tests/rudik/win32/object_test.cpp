#include "rudik/win32/object.hpp"

#include "rudik/win32/handles.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace rudik::win32 {
namespace {

std::vector<int*> destroyed;

void recordDestruction(int* handle) {
    destroyed.push_back(handle);
    SetLastError(0);
}

using Holder = Object<int*, recordDestruction>;

class ObjectTest : public testing::Test {
protected:
    ObjectTest() { destroyed.clear(); }
    int a = 0, b = 0;
};

TEST_F(ObjectTest, ResetDestroysOnlyAHandleThatItReplaces) {
    Holder holder(&a);
    holder.reset(&a);
    EXPECT_TRUE(destroyed.empty());
    holder.reset(&b);
    holder.reset();
    EXPECT_EQ(destroyed, (std::vector{&a, &b}));
    EXPECT_TRUE(holder.manages());
    EXPECT_THROW(holder.get(), std::logic_error);
}

TEST_F(ObjectTest, OwnershipTravelsWithTheHandle) {
    {
        Holder managed(&a), attached(&b, Ownership::ATTACHED);
        Holder target(std::move(managed));
        Holder& same = target;
        target = std::move(same);
        EXPECT_EQ(target.get(), &a);
        EXPECT_TRUE(destroyed.empty());
        target = std::move(attached);
        EXPECT_FALSE(attached);
    }
    EXPECT_EQ(destroyed, std::vector{&a});
}

TEST_F(ObjectTest, CleaningUpKeepsTheLastError) {
    {
        const Holder holder(&a);
        SetLastError(ERROR_DISK_FULL);
    }
    EXPECT_EQ(GetLastError(), DWORD{ERROR_DISK_FULL});
}

TEST(Handles, AFailedCallGivesAnEmptyHolder) {
    EXPECT_FALSE(KernelHandle(nullIfInvalid(CreateFileW(L"C:\\no\\such", 0, 0, nullptr, OPEN_EXISTING, 0, nullptr))));
    EXPECT_FALSE(openRegistryKey(HKEY_CURRENT_USER, L"No\\Such"));
    EXPECT_TRUE(openRegistryKey(HKEY_LOCAL_MACHINE, L"SOFTWARE"));
}

} // namespace
} // namespace rudik::win32

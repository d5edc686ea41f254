/*
 * Checks the counter behind the static List::Changes(), and that a WatchedList<int> still holds
 * what a plain vector would. The first test runs named reads, then named edits, and compares the
 * counter before and after each. The edits share one list and run in sequence, so their order
 * matters: each step works on the contents that the steps before it left.
 */
#include "engine/base/WatchedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Caelix {
namespace {

using List = WatchedList<int>;

// Every way of changing a list counts; reading one, const or not, does not.
TEST(WatchedList, EditsCountAndReadsDoNot)
{
    List list{1, 2, 3};
    // A const view of the same list, so that reads can go through the const overloads as well.
    const List& view = list;
    const std::vector<std::pair<std::string, std::function<void()>>> reads = {
        {"size", [&] { (void)list.size(); }},
        {"index", [&] { (void)list[1]; }},
        {"const data", [&] { (void)view.data(); }},
        {"const loop",
         [&] {
             int sum = 0;
             for (int v : view) sum += v;
             (void)sum;
         }},
        {"find", [&] { (void)std::find(view.begin(), view.end(), 2); }},
        {"loop over a non-const list",
         [&] {
             int sum = 0;
             for (const int& v : list) sum += v;
             (void)sum;
         }},
        {"non-const data", [&] { (void)list.data(); }},
        {"reserve", [&] { list.reserve(64); }},
    };
    for (const auto& [name, read] : reads) {
        const auto before = List::Changes();
        read();
        EXPECT_EQ(List::Changes(), before) << name;
    }
    // Starting from {1, 2, 3}, the steps up to pop_back leave {2, 4}. resize(2) therefore keeps
    // the size, yet it must still count.
    const std::vector<std::pair<std::string, std::function<void()>>> edits = {
        {"push_back", [&] { list.push_back(4); }},
        {"emplace_back", [&] { list.emplace_back(5); }},
        {"Set", [&] { list.Set(0, 9); }},
        {"insert", [&] { list.insert(view.begin(), 7); }},
        {"erase", [&] { list.erase(view.begin()); }},
        {"erase range", [&] { list.erase(view.begin(), view.begin() + 1); }},
        {"erase found", [&] { list.erase(std::find(list.begin(), list.end(), 3)); }},
        {"pop_back", [&] { list.pop_back(); }},
        {"resize", [&] { list.resize(2); }},
        {"assign",
         [&] {
             list = List{4, 5};
         }},
        {"clear", [&] { list.clear(); }},
    };
    for (const auto& [name, edit] : edits) {
        const auto before = List::Changes();
        edit();
        // Only a rise is required, so an edit may count more than once.
        EXPECT_GT(List::Changes(), before) << name;
    }
    EXPECT_TRUE(list.empty());
}

TEST(WatchedList, KeepsVectorContents)
{
    List list;
    for (int i = 0; i < 5; ++i) list.push_back(i);
    // {0, 1, 2, 3, 4} becomes {0, 2, 3, 4}, then {0, 2, 4}; Set(1, 8) replaces the 2.
    list.erase(list.begin() + 1);
    list.erase(list.begin() + 2);
    list.Set(1, 8);
    EXPECT_EQ(list.items(), (std::vector<int>{0, 8, 4}));
    List copy = list;
    EXPECT_TRUE(copy == list);
}

}  // namespace
}  // namespace Caelix

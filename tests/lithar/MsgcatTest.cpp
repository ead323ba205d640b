/*
 * Tests the message catalog, a process-wide store that maps a component and a key to a text.
 * registerCatalog adds or replaces entries and findText gives a pointer to the stored text, or
 * null. The store outlives a single test, so each test uses component names of its own. Much of
 * what is checked concerns how long returned pointers stay valid.
 */
#include "lithar/core/Msgcat.hpp"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using lithar::core::msgcat::findText;
using lithar::core::msgcat::registerCatalog;

TEST(MessageCatalogTest, findsRegisteredTextsPerComponent) {
    registerCatalog("lithar-test:a", {{"Key", "text of a"}});
    registerCatalog("lithar-test:b", {{"Key", "text of b"}});
    EXPECT_STREQ(findText("lithar-test:a", "Key"), "text of a");
    EXPECT_STREQ(findText("lithar-test:b", "Key"), "text of b");
    EXPECT_EQ(findText("lithar-test:a", "Other"), nullptr);
    EXPECT_EQ(findText("lithar-test:none", "Key"), nullptr);
}

TEST(MessageCatalogTest, laterRegistrationAddsAndReplacesKeys) {
    registerCatalog("lithar-test:replace", {{"First", "one"}, {"Second", "two"}});
    char const* const first = findText("lithar-test:replace", "First");
    char const* const second = findText("lithar-test:replace", "Second");

    registerCatalog("lithar-test:replace", {{"Second", "two, again"}, {"Third", "three"}});
    // Compares addresses: a key that the second registration does not mention keeps its text where
    // it was.
    EXPECT_EQ(findText("lithar-test:replace", "First"), first);
    EXPECT_STREQ(findText("lithar-test:replace", "Second"), "two, again");
    EXPECT_STREQ(findText("lithar-test:replace", "Third"), "three");
    // A text handed out earlier stays readable after its key was given a new one.
    EXPECT_STREQ(second, "two");
}

TEST(MessageCatalogTest, registeringTheSameTextAgainChangesNothing) {
    registerCatalog("lithar-test:idem", {{"Key", "text"}});
    char const* const text = findText("lithar-test:idem", "Key");
    registerCatalog("lithar-test:idem", {{"Key", "text"}});
    // The same address shows that an equal text is not stored anew, so registering a catalog
    // repeatedly is harmless to pointers already handed out.
    EXPECT_EQ(findText("lithar-test:idem", "Key"), text);
}

TEST(MessageCatalogTest, textsAreCopied) {
    std::string key = "Copied";
    std::string text = "copied text";
    registerCatalog("lithar-test:copy", {{key.c_str(), text.c_str()}});
    // Overwrites the strings whose buffers were passed in; a catalog that had kept those pointers
    // would no longer find "Copied".
    key.assign("Overwritten");
    text.assign("overwritten text");
    EXPECT_STREQ(findText("lithar-test:copy", "Copied"), "copied text");
}

TEST(MessageCatalogTest, concurrentRegistrationAndLookup) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        threads.emplace_back([t] {
            std::string const component = "lithar-test:thread" + std::to_string(t);
            for (int i = 0; i < 200; ++i) {
                std::string const key = "Key" + std::to_string(i);
                registerCatalog(component, {{key.c_str(), "text"}});
                EXPECT_STREQ(findText(component, key), "text");
                // Reads a component that another thread may be writing. The result is not checked,
                // since thread 0 may not have registered the key yet.
                findText("lithar-test:thread0", "Key0");
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Checked only after the joins, when the last key of thread 3, number 199, is certain to be
    // registered.
    EXPECT_STREQ(findText("lithar-test:thread3", "Key199"), "text");
}

}  // namespace

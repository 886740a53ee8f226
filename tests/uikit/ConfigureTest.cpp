/*
 * Loads small configuration texts into Configure and checks what its getters, setters, comment
 * fields and Save give back. Load fills the sections, the getters look a value up by section, key
 * and kind, the setters change a value in place, and Save turns the result into text again. A
 * failed lookup answers nullopt, or -1 for a count, which leaves 0 to mean an empty list or row. A
 * Configure keeps what earlier loads put into it, so cases that need a clean start build a new
 * one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "uikit/Configure.hpp"

namespace {

// Keeps the order of Sections(), so comparing the result also catches a reordered or doubled
// section.
std::vector<std::string> SectionNames(const Configure& conf) {
    std::vector<std::string> names;
    for (const auto& section : conf.Sections())
        names.push_back(section.section);
    return names;
}

TEST(ConfigureTest, SectionHeaders) {
    Configure conf;
    ASSERT_TRUE(
        conf.Load("early = 0\n"
                  "[]\n"
                  "[a]\n"
                  "x = 1\n"
                  "[my section]\n"
                  "y = 2\n"
                  "[ b ]\n"
                  "z = 3\n"
                  "[a]\n"
                  "w = 4\n"));
    // The empty brackets are no header, and the value before any header has no section to go to.
    EXPECT_EQ(SectionNames(conf), (std::vector<std::string>{"a", "my section", " b "}));
    EXPECT_EQ(conf.GetSingle("a", "x"), "1");
    EXPECT_EQ(conf.GetSingle("my section", "y"), "2");
    // Blanks inside the brackets belong to the name: "[ b ]" is found as " b ", and the lookup of
    // "b" below fails.
    EXPECT_EQ(conf.GetSingle(" b ", "z"), "3");
    EXPECT_EQ(conf.GetSingle("b", "z"), std::nullopt);
    // A header seen again continues its section.
    EXPECT_EQ(conf.GetSingle("a", "w"), "4");
    EXPECT_EQ(conf.GetSingle("", "early"), std::nullopt);
}

// The text after the equals sign decides the kind of a value. Brackets with a blank or items
// between them make a list, while "()" with nothing between stays plain text.
TEST(ConfigureTest, ValueKinds) {
    Configure conf;
    ASSERT_TRUE(
        conf.Load("[s]\n"
                  "single = ()\n"
                  "empty = ( )\n"
                  "list = (a  b\tc)\n"
                  "text =   hello world  \n"
                  "eq = a = b\n"
                  "noequals\n"
                  "  Key  =  v\n"));
    EXPECT_EQ(conf.GetSingle("s", "single"), "()");
    EXPECT_EQ(conf.CountArray("s", "single"), -1);
    EXPECT_EQ(conf.CountArray("s", "empty"), 0);
    // Two spaces and a tab separate three items, so a run of blanks counts as one separator and
    // adds no empty item.
    ASSERT_EQ(conf.CountArray("s", "list"), 3);
    EXPECT_EQ(conf.GetArray("s", "list", 0), "a");
    EXPECT_EQ(conf.GetArray("s", "list", 1), "b");
    EXPECT_EQ(conf.GetArray("s", "list", 2), "c");
    EXPECT_EQ(conf.GetSingle("s", "text"), "hello world");
    // The line splits at its first equals sign; the second stays in the value.
    EXPECT_EQ(conf.GetSingle("s", "eq"), "a = b");
    // Blanks around the key are cut but its case is kept, so "key" finds nothing.
    EXPECT_EQ(conf.GetSingle("s", "Key"), "v");
    EXPECT_EQ(conf.GetSingle("s", "key"), std::nullopt);
    // Seven lines follow the header and "noequals" makes no value, which leaves six.
    EXPECT_EQ(conf.Sections()[0].values.size(), 6u);
}

// A lone opening bracket after the equals sign starts a table. Its rows run up to the line that
// starts with the closing bracket, and the rest of that line is ignored.
TEST(ConfigureTest, TablesAndBadRows) {
    Configure conf;
    ASSERT_TRUE(
        conf.Load("[s]\n"
                  "chars = (\n"
                  "  (1 2 3) # this comment is dropped\n"
                  "\t(4\t5)\n"
                  ") trailing text after the bracket\n"
                  "after = 1\n"));
    ASSERT_EQ(conf.CountArray2("s", "chars"), 2);
    // With a row index the call counts the cells of that row. Rows may differ in length, here 3
    // and 2.
    EXPECT_EQ(conf.CountArray2("s", "chars", 0), 3);
    EXPECT_EQ(conf.CountArray2("s", "chars", 1), 2);
    EXPECT_EQ(conf.GetArray2("s", "chars", 0, 2), "3");
    EXPECT_EQ(conf.GetArray2("s", "chars", 1, 0), "4");
    EXPECT_EQ(conf.GetSingle("s", "after"), "1");

    Configure bad;
    // The row "1 2 3" has no brackets, so Load fails there. What came before the table stays, the
    // table itself is not stored, and "later" is not read.
    EXPECT_FALSE(
        bad.Load("[s]\n"
                 "before = 1\n"
                 "t = (\n"
                 "  (1 2 3)\n"
                 "  1 2 3\n"
                 ")\n"
                 "later = 2\n"));
    EXPECT_EQ(bad.GetSingle("s", "before"), "1");
    EXPECT_EQ(bad.CountArray2("s", "t"), -1);
    EXPECT_EQ(bad.GetSingle("s", "later"), std::nullopt);

    // Without a closing line every remaining line is a row.
    Configure open;
    EXPECT_TRUE(open.Load("[s]\nt = (\n(1)\n(2 3)\n"));
    EXPECT_EQ(open.CountArray2("s", "t"), 2);
    Configure openBad;
    // The table is still open, so "next = 1" is taken as a row and fails for want of brackets.
    EXPECT_FALSE(openBad.Load("[s]\nt = (\n(1)\nnext = 1\n"));
}

// comment1 holds the comment line ahead of a header or value and comment2 the one at the end of
// its own line, both without the # and outer blanks.
TEST(ConfigureTest, CommentsAreKeptAndWrittenBack) {
    Configure conf;
    ASSERT_TRUE(
        conf.Load("#section lead\n"
                  "[s]\t#ab\n"
                  "# first\n"
                  "\n"
                  "# second \n"
                  "key = 1 #x\n"
                  "other = 2 #yz\n"
                  "list = (1 2) # on the list\n"
                  "# lead of the table\n"
                  "t = ( #table\n"
                  "(a b)\n"
                  ")\n"));
    const Configure::Section& s = conf.Sections()[0];
    EXPECT_EQ(s.comment1, "section lead");
    EXPECT_EQ(s.comment2, "ab");
    // Of the two comment lines ahead of this key, the later one is kept.
    EXPECT_EQ(s.values[0].comment1, "second");
    EXPECT_EQ(s.values[0].comment2, "x");
    // A leading comment belongs to the next value alone, so "other" does not inherit "second".
    EXPECT_EQ(s.values[1].comment1, "");
    EXPECT_EQ(s.values[1].comment2, "yz");
    EXPECT_EQ(s.values[3].comment1, "lead of the table");
    EXPECT_EQ(s.values[3].comment2, "table");
    // The one-character trailing comment "x" is not written.
    EXPECT_EQ(conf.Save(),
              "#section lead\n"
              "[s]\t#ab\n"
              "#second\n"
              "key = 1\n"
              "other = 2\t#yz\n"
              "list = (1 2)\t#on the list\n"
              "#lead of the table\n"
              "t = (\t#table\n"
              "\t(a b)\n"
              ")\n"
              "\n\n");
}

// Load merges into what is there: a known key keeps its value, whether the repeat stands in the
// same text or a later one, and a new section is added.
TEST(ConfigureTest, LoadingAgainAddsNothingNewAndTheFirstKeyWins) {
    const std::string text = "[s]\nk = first\nk = second\nl = (1 2)\n";
    Configure conf;
    ASSERT_TRUE(conf.Load(text));
    ASSERT_TRUE(conf.Load(text));
    ASSERT_TRUE(conf.Load("[s]\nk = third\n[t]\nm = 1\n"));
    EXPECT_EQ(conf.GetSingle("s", "k"), "first");
    EXPECT_EQ(conf.Sections().size(), 2u);
    // These are k and l; the repeats of k over three loads add no entry.
    EXPECT_EQ(conf.Sections()[0].values.size(), 2u);
    EXPECT_EQ(conf.GetSingle("t", "m"), "1");
}

TEST(ConfigureTest, LineBreaksOfAnyKind) {
    Configure conf;
    // Mixes CR LF, lone CRs, blank lines ahead of the header and a last line without a break.
    ASSERT_TRUE(conf.Load("\r\n\r\n[s]\r\na = 1\r\rb = 2\rc = 3"));
    EXPECT_EQ(conf.GetSingle("s", "a"), "1");
    EXPECT_EQ(conf.GetSingle("s", "b"), "2");
    EXPECT_EQ(conf.GetSingle("s", "c"), "3");
}

TEST(ConfigureTest, GettersAnswerNoneForMissingTypesAndIndices) {
    Configure conf;
    ASSERT_TRUE(conf.Load("[s]\none = 1\nlist = (a b)\nt = (\n(x y)\n)\n"));
    struct Case {
        const char* key;
        int countArray, countArray2;
    };
    // Lists and tables are separate kinds: each count answers -1 for the other kind, just as for a
    // missing key.
    const Case cases[] = {{"one", -1, -1}, {"list", 2, -1}, {"t", -1, 1}, {"missing", -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(conf.CountArray("s", c.key), c.countArray) << c.key;
        EXPECT_EQ(conf.CountArray2("s", c.key), c.countArray2) << c.key;
    }
    EXPECT_EQ(conf.GetSingle("s", "list"), std::nullopt);
    EXPECT_EQ(conf.GetSingle("nosection", "one"), std::nullopt);
    EXPECT_EQ(conf.GetArray("s", "list", -1), std::nullopt);
    EXPECT_EQ(conf.GetArray("s", "list", 2), std::nullopt);
    EXPECT_EQ(conf.GetArray("s", "one", 0), std::nullopt);
    // The table has one row, so index 1 is past its end and answers -1 rather than 0.
    EXPECT_EQ(conf.CountArray2("s", "t", 1), -1);
    EXPECT_EQ(conf.CountArray2("s", "t", -1), -1);
    EXPECT_EQ(conf.CountArray2("s", "list", 0), -1);
    EXPECT_EQ(conf.GetArray2("s", "t", 0, 2), std::nullopt);
    EXPECT_EQ(conf.GetArray2("s", "t", 1, 0), std::nullopt);
    EXPECT_EQ(conf.GetArray2("s", "t", 0, -1), std::nullopt);
}

TEST(ConfigureTest, SettersReplaceOnlyExistingValuesOfTheirType) {
    Configure conf;
    ASSERT_TRUE(conf.Load("[s]\none = 1\nlist = (a b)\nt = (\n(x y)\n)\n"));
    EXPECT_TRUE(conf.SetSingle("s", "one", "7"));
    EXPECT_FALSE(conf.SetSingle("s", "list", "7"));
    EXPECT_FALSE(conf.SetSingle("s", "new", "7"));
    EXPECT_FALSE(conf.SetSingle("other", "one", "7"));
    EXPECT_TRUE(conf.SetArray("s", "list", {"c"}));
    EXPECT_FALSE(conf.SetArray("s", "one", {"c"}));
    EXPECT_TRUE(conf.SetArray2("s", "t", {{"p"}, {"q", "r"}}));
    EXPECT_FALSE(conf.SetArray2("s", "list", {}));
    // The refused calls leave no trace: there is no key "new", no section "other", and no value
    // has changed its kind.
    EXPECT_EQ(conf.Save(), "[s]\none = 7\nlist = (c)\nt = (\n\t(p)\n\t(q r)\n)\n\n\n");
}

TEST(ConfigureTest, WhatSaveWritesReadsBackTheSame) {
    Configure conf;
    ASSERT_TRUE(
        conf.Load("#lead\n[first]\t#tail\na = 1\n#b lead\nb = (x y z)\n"
                  "c = (\n(1 2)\n(3)\n)\n[second]\nd = text with spaces\n"));
    // Empty lists are written so that they read back as empty lists.
    ASSERT_TRUE(conf.SetArray("first", "b", {}));
    ASSERT_TRUE(conf.SetArray2("first", "c", {{"1", "2"}, {}}));
    const std::string saved = conf.Save();
    // The saved text needs a fresh object, because loading it into conf would keep the values
    // already there and prove nothing.
    Configure again;
    ASSERT_TRUE(again.Load(saved));
    EXPECT_EQ(again.Save(), saved);
    EXPECT_EQ(again.CountArray("first", "b"), 0);
    EXPECT_EQ(again.CountArray2("first", "c"), 2);
    // The row without cells comes back as a row of 0 cells; a lost row would answer -1.
    EXPECT_EQ(again.CountArray2("first", "c", 1), 0);
    EXPECT_EQ(again.Sections()[0].values[1].comment1, "b lead");
    EXPECT_EQ(again.GetSingle("second", "d"), "text with spaces");
}

}  // namespace

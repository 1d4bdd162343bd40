#include "main/name_search.h"

#include <gtest/gtest.h>

using namespace rekol;

namespace {

TEST(SearchKey, DropsCaseAndAccents)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Álvarez, Manuel", "alvarez, manuel"},
        {"Nuñez, Begoña", "nunez, begona"},
        {"MUÑOZ", "munoz"},
        {"Çelik, Ömer", "celik, omer"},
        {"Ruiz", "ruiz"},
    };
    for (const auto& [text, key] : cases)
        EXPECT_EQ(SearchKey(QString::fromUtf8(text)), QString::fromUtf8(key)) << text;
}

class NameSearchTest : public ::testing::Test {
protected:
    NameSearchTest() { search.clock = [this] { return now; }; }

    // Types `keys` `pause` milliseconds after the key before, then 10 ms
    // apart, moving the selection as the list does; the selected line's name
    // at the end.
    QString Type(const QString& keys, qint64 pause = 10)
    {
        for (const QChar key : keys) {
            now += pause;
            pause = 10;
            if (const std::optional<int> row = search.Type(key, names, current))
                current = *row;
        }
        return current < 0 ? QString() : names[current];
    }

    static constexpr int kInterval = 400;
    const QStringList names = {QString::fromUtf8("Zamora, Zoe"),     QString::fromUtf8("Álvarez, Manuel"),
                               QString::fromUtf8("Nuñez, Begoña"),  QString::fromUtf8("Abad, Luis"),
                               QString::fromUtf8("Muñoz, José"),    QString::fromUtf8("Nunes, Ana"),
                               QString::fromUtf8("Molina, Marta")};
    NameSearch search{kInterval};
    qint64 now = 1000;
    int current = 0;
};

TEST_F(NameSearchTest, TypedPrefixIgnoresCaseAndAccents)
{
    const std::pair<const char*, const char*> cases[] = {
        {"alv", "Álvarez, Manuel"}, {"ÁLV", "Álvarez, Manuel"}, {"nun", "Nuñez, Begoña"},
        {"nuñ", "Nuñez, Begoña"},   {"nunes", "Nunes, Ana"},       {"munoz", "Muñoz, José"},
        {"ab", "Abad, Luis"},       {"nuñez, b", "Nuñez, Begoña"},
    };
    for (const auto& [keys, name] : cases) {
        current = 0;
        now += kInterval + 1;
        EXPECT_EQ(Type(QString::fromUtf8(keys)), QString::fromUtf8(name)) << keys;
    }
}

TEST_F(NameSearchTest, APauseLongerThanTheIntervalStartsAfresh)
{
    EXPECT_EQ(Type("mo"), QString::fromUtf8("Molina, Marta"));
    // Within the interval the letters add up: "mob" matches nothing and
    // the selection stays.
    EXPECT_EQ(Type("b", kInterval), QString::fromUtf8("Molina, Marta"));
    // Past it a new search begins.
    EXPECT_EQ(Type("ab", kInterval + 1), QString::fromUtf8("Abad, Luis"));
}

// Enter on a name and the letters of the next one straight after the
// report: the search starts afresh, however quickly they follow.
TEST_F(NameSearchTest, AResetStartsAfreshWithinTheInterval)
{
    EXPECT_EQ(Type("mol"), QString("Molina, Marta"));
    search.Reset();
    EXPECT_EQ(Type("ab"), QString("Abad, Luis"));
}

TEST_F(NameSearchTest, NewSearchBeginsAfterTheSelectedLineAndWraps)
{
    current = 4; // Muñoz
    EXPECT_EQ(Type("m"), QString::fromUtf8("Molina, Marta"));
    now += kInterval + 1;
    EXPECT_EQ(Type("m"), QString::fromUtf8("Muñoz, José")) << "round past the end";
    now += kInterval + 1;
    EXPECT_EQ(Type("z"), QString::fromUtf8("Zamora, Zoe"));
}

TEST_F(NameSearchTest, TheSameLetterStepsThroughItsNames)
{
    EXPECT_EQ(Type("n"), QString::fromUtf8("Nuñez, Begoña"));
    EXPECT_EQ(Type("n"), QString::fromUtf8("Nunes, Ana"));
    EXPECT_EQ(Type("n"), QString::fromUtf8("Nuñez, Begoña"));
}

TEST_F(NameSearchTest, NothingToSelect)
{
    current = -1;
    EXPECT_EQ(search.Type("x", names, current), std::nullopt);
    EXPECT_EQ(search.Type("a", {}, -1), std::nullopt);
    now += kInterval + 1;
    EXPECT_EQ(search.Type("z", names, -1), 0) << "without a selection the search starts at the first line";
}

} // namespace

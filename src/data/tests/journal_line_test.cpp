// A journal entry as one line of JSON with its checksum, and what reading
// makes of lines cut short or changed.
#include "data/journal_line.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

NoteEntry NoteOf(const QByteArray& text)
{
    NoteEntry note{};
    std::copy(text.begin(), text.end(), note.begin());
    return note;
}

// Builds a store entry with every part filled: one month change with a note, a record change and
// one added note (note count 10 to 11). Each test that needs distinct entries passes its own seq.
JournalEntry AStore(int seq = 7)
{
    JournalEntry entry;
    entry.seq = seq;
    // An offset of 3600 seconds is what the JSON must show as "+01:00"; the sum test checks that
    // text.
    entry.stamp = {QDateTime(QDate(2026, 3, 5), QTime(14, 3, 22), QTimeZone(3600)), QStringLiteral("rekol")};
    entry.publisher = 2;
    entry.name = QStringLiteral("Ana Ruiz");
    entry.months = {{2, 0, {}, {true, true, 10, 2, QStringLiteral("enfermo «leve»")}}};
    for (std::size_t k = 0; k < layout::RecordSize; ++k) {
        entry.recordBefore.bytes[k] = static_cast<std::uint8_t>(k * 7);
        // The cast wraps k * 7 modulo 256, and only byte 528 differs between before and after, so
        // the change is a single byte inside a full record.
        entry.recordAfter.bytes[k] = static_cast<std::uint8_t>(k * 7 + (k == 528 ? 1 : 0));
    }
    // The note is raw single-byte text, while the month note above is a QString, so both encodings
    // go through the line.
    entry.notes = {{11, NoteEntry{}, NoteOf("enfermo \xAB" "leve\xBB")}};
    entry.noteCountBefore = 10;
    entry.noteCountAfter = 11;
    return entry;
}

// Lowercase hex SHA-256, the form the line's "sum" member is compared against.
QByteArray Sum(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

} // namespace

TEST(JournalLine, EveryKindReadsBackAsWritten)
{
    // Undo and redo are derived from the same store entry; their seq is set afterwards so each
    // entry in the loop has its own.
    JournalEntry undo = UndoEntryOf(AStore(), AStore().stamp);
    undo.seq = 8;
    JournalEntry redo = RedoEntryOf(AStore(), AStore().stamp);
    redo.seq = 9;
    JournalEntry restore;
    restore.seq = 10;
    restore.stamp = AStore().stamp;
    restore.kind = ChangeKind::Restore;
    restore.copy = QStringLiteral("/home/ana/.local/share/rekol/Grupo5-0a1b/backups/Grupo5 2026-03-01 09.00.00.k09");
    restore.kept = QStringLiteral("/home/ana/.local/share/rekol/Grupo5-0a1b/backups/Grupo5 2026-03-05 14.03.22.k09");
    JournalEntry unsaved;
    unsaved.seq = 11;
    unsaved.stamp = AStore().stamp;
    unsaved.kind = ChangeKind::Unsaved;
    // An unsaved entry points back by seq; here it names the redo entry (seq 9).
    unsaved.of = 9;
    // A store with no publisher, name, months or record bytes, so only the note change is left; it
    // must still read back equal.
    JournalEntry notesOnly = AStore(12);
    notesOnly.publisher = 0;
    notesOnly.name.clear();
    notesOnly.months.clear();
    notesOnly.recordBefore = {};
    notesOnly.recordAfter = {};

    for (const JournalEntry& entry : {AStore(), undo, redo, restore, unsaved, notesOnly}) {
        const QByteArray line = JournalLine(entry);
        // One entry per line is what lets ReadJournalText split on newlines, so the line itself
        // may hold none.
        EXPECT_FALSE(line.contains('\n'));
        const std::optional<JournalEntry> read = ReadJournalLine(line);
        ASSERT_TRUE(read) << line.toStdString();
        // Equality covers every field, so anything dropped or altered by writing or reading fails
        // here.
        EXPECT_EQ(*read, entry) << line.toStdString();
    }
}

// The line is what the README says: JSON whose last member is the SHA-256 of
// the bytes before it, so that a reader without Rekol can check it.
TEST(JournalLine, TheSumIsTheHashOfTheBytesBeforeIt)
{
    const QByteArray line = JournalLine(AStore());
    // lastIndexOf finds the final member, so a "sum" text earlier in the line cannot be taken for
    // it.
    const qsizetype at = line.lastIndexOf(",\"sum\":\"");
    ASSERT_GT(at, 0);
    EXPECT_EQ(line.mid(at), ",\"sum\":\"" + Sum(line.left(at)) + "\"}");
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    EXPECT_EQ(object.value("time").toString(), QString("2026-03-05T14:03:22+01:00"));
    EXPECT_EQ(object.value("kind").toString(), QString("store"));
    EXPECT_EQ(object.value("months").toArray().at(0).toObject().value("after").toObject().value("note").toString(),
              QString::fromUtf8("enfermo «leve»"));
    // The record is carried whole: 816 bytes decoded, not just the one byte that changed.
    EXPECT_EQ(QByteArray::fromBase64(object.value("record").toObject().value("after").toString().toLatin1()).size(),
              816);
}

// A crash can cut a line anywhere: no part of one is ever an entry.
TEST(JournalLine, NoLineCutShortIsAnEntry)
{
    const QByteArray line = JournalLine(AStore());
    // Every prefix from the empty one up to one byte short of the full line must be rejected.
    for (qsizetype n = 0; n < line.size(); ++n)
        ASSERT_FALSE(ReadJournalLine(line.left(n))) << n;
}

TEST(JournalLine, ALineChangedAfterItWasWrittenIsNoEntry)
{
    const QByteArray line = JournalLine(AStore());
    // At hours + 9 is the '0' of "10"; putting '9' there makes it 19 while the sum stays the same.
    const qsizetype hours = line.indexOf("\"hours\":10");
    ASSERT_GT(hours, 0);
    struct Case {
        const char* what;
        qsizetype at;
        char put;
    };
    const Case cases[] = {
        {"a figure", hours + 9, '9'},
        {"a byte of the record", line.indexOf("\"record\"") + 30, '+'},
        {"the sum itself", line.size() - 3, line[line.size() - 3] == '0' ? '1' : '0'},
        {"the brace that ends it", line.size() - 1, ']'},
    };
    for (const Case& c : cases) {
        QByteArray changed = line;
        // Makes sure each case really changes a byte, so a pass cannot come from an unchanged
        // line.
        ASSERT_NE(changed[c.at], c.put) << c.what;
        changed[c.at] = c.put;
        EXPECT_FALSE(ReadJournalLine(changed)) << c.what;
    }
    // Summed again, a line that is not a whole entry is still none.
    const QByteArray body = R"({"seq":3,"time":"2026-03-05T14:03:22+01:00","program":"rekol","kind":"store")";
    // The sum matches, but the body lacks the members a store entry needs, so reading still
    // rejects it.
    EXPECT_FALSE(ReadJournalLine(body + ",\"sum\":\"" + Sum(body) + "\"}"));
}

TEST(JournalLine, ReadingCountsWhatItIgnores)
{
    const QByteArray first = JournalLine(AStore(1));
    const QByteArray second = JournalLine(AStore(2));
    const QByteArray third = JournalLine(AStore(3));
    QByteArray misSummed = JournalLine(AStore(4));
    // At the match + 10 is the '2' of "studies":2; changing it to '3' leaves the line well-formed
    // but its sum wrong.
    misSummed[misSummed.indexOf("\"studies\":2") + 10] = '3';
    struct Case {
        const char* what;
        QByteArray text;
        std::vector<int> seqs;
        int ignored;
    };
    // A torn or mis-summed line adds one to ignored, yet whole lines after it on their own line
    // are still read. A blank line is neither an entry nor counted. A line whose seq is not above
    // the last one kept is ignored.
    const Case cases[] = {
        {"empty", "", {}, 0},
        {"whole lines", first + '\n' + second + '\n', {1, 2}, 0},
        {"the last line torn by a crash", first + '\n' + second.left(second.size() / 2), {1}, 1},
        {"a torn line, then lines appended on a line of their own",
         first + '\n' + second.left(100) + '\n' + third + '\n', {1, 3}, 1},
        {"a line summed otherwise", first + '\n' + misSummed + '\n' + third + '\n', {1, 3}, 1},
        {"blank lines are nothing", '\n' + first + "\n\n" + third + '\n', {1, 3}, 0},
        {"a seq that does not rise", first + '\n' + third + '\n' + second + '\n', {1, 3}, 1},
    };
    for (const Case& c : cases) {
        const JournalText read = ReadJournalText(c.text);
        std::vector<int> seqs;
        for (const JournalEntry& entry : read.entries)
            seqs.push_back(entry.seq);
        EXPECT_EQ(seqs, c.seqs) << c.what;
        EXPECT_EQ(read.ignored, c.ignored) << c.what;
    }
}

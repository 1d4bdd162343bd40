/*
 * Exercises the queries GroupData answers once a group built in memory by GroupBuilder has been
 * read through GroupFile from a QBuffer. Each test builds its publishers, loads them, then calls
 * the query and checks results against what the builder wrote. Publishers are addressed from 1,
 * and the loaded group is fixed at report month 2, year slot 0.
 */
#include "data/builder/group_builder.h"
#include "data/group_data.h"
#include "data/group_file.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

class QueriesTest : public ::testing::Test {
protected:
    void Load(const GroupBuilder& builder)
    {
        QByteArray bytes = builder.Build();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // ApplyTo must report Loaded, or the queries below would run on an empty group.
        ASSERT_EQ(GroupFile::Read(buffer, "test.k09").ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
        // Set after ApplyTo, so these override whatever the file's header gave.
        group.reportMonth = 2;
        group.yearSlot = 0;
    }

    GroupData group;
};

} // namespace

TEST_F(QueriesTest, DisplayNames)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz");
    b.AddPublisher("", "");
    Load(b);
    // With true the name comes last-first with a comma, with false first-last; empty names still
    // keep the separator.
    EXPECT_EQ(group.GetDisplayName(1, true), QByteArray("Ruiz, Ana"));
    EXPECT_EQ(group.GetDisplayName(1, false), QByteArray("Ana Ruiz"));
    EXPECT_EQ(group.GetDisplayName(2, false), QByteArray(" "));
    EXPECT_EQ(group.GetDisplayName(2, true), QByteArray(", "));
    // With language "cz" the last-first order is used even when false is passed.
    group.language = "cz";
    EXPECT_EQ(group.GetDisplayName(1, false), QByteArray("Ruiz, Ana"));
}

TEST_F(QueriesTest, ContactsPackUsablePhonesAndOfferEmailOnlyWhenNotReported)
{
    GroupBuilder b;
    // "55512" is not taken while "5551234" is, so the one usable phone is packed into phones[0].
    b.AddPublisher("A", "Uno").Phones("55512", "", "5551234").Email("  ana@example.org ");
    b.AddPublisher("B", "Dos").Phones("555123", "5559876", "5550000").Email("b@example.org").Report(2, 0, true, 0);
    b.AddPublisher("C", "Tres").Email("c@example.org").NoteLink(2, 0, b.AddNote("enfermo"));
    b.AddPublisher("D", "Cuatro").Phones("12345").Email("d@example.org").Report(2, 1, true, 0);
    Load(b);

    ContactCache c;
    EXPECT_EQ(group.CollectContacts(1, c), 1);
    EXPECT_EQ(c.phones[0], QByteArray("5551234"));
    EXPECT_EQ(c.selectedEmail, QByteArray("ana@example.org")); // trimmed

    // A cursor left from earlier is reset to 0 by the next collection.
    c.phoneCursor = 2;
    EXPECT_EQ(group.CollectContacts(2, c), 3);
    EXPECT_EQ(c.phones[2], QByteArray("5550000"));
    EXPECT_EQ(c.phoneCursor, 0);
    // An email is offered only to a publisher who has not reported in the group's month and slot.
    EXPECT_TRUE(c.selectedEmail.isEmpty()); // participated

    EXPECT_EQ(group.CollectContacts(3, c), 0);
    EXPECT_TRUE(c.selectedEmail.isEmpty()); // a note counts as reported

    EXPECT_EQ(group.CollectContacts(4, c), 0);
    // Publisher 4 reported only in slot 1; the group looks at slot 0, so the email is offered.
    EXPECT_EQ(c.selectedEmail, QByteArray("d@example.org")); // reported in the other slot only
}

TEST_F(QueriesTest, EmailUsability)
{
    struct Case {
        const char* email;
        bool usable;
    };
    // By these cases an address needs text before the '@' and a '.' after it. "a@b." passes, while
    // "ana.b@example", whose dot is only before the '@', does not.
    for (const Case& c : {Case{"ana@example.org", true}, Case{" ana@example.org\t", true},
                          Case{"ana.example.org", false}, Case{"@example.org", false}, Case{"ana@example", false},
                          Case{"ana.b@example", false}, Case{"", false}, Case{"   ", false}, Case{"a@b.", true}}) {
        QByteArray email = c.email;
        EXPECT_EQ(IsEmailUsable(email), c.usable) << c.email;
        // IsEmailUsable trims its argument in place, whatever the result.
        EXPECT_EQ(email, QByteArray(c.email).trimmed());
    }
}

TEST_F(QueriesTest, FormPhonesLeaveTheContactCacheAlone)
{
    GroupBuilder b;
    b.AddPublisher("A", "Uno").Phones("5551234", "", "");
    b.AddPublisher("B", "Dos").Phones("1", "5552222", "5553333");
    Load(b);
    ContactCache c;
    group.CollectContacts(2, c);
    c.phoneCursor = 1;
    EXPECT_EQ(group.GetFormPhone(1, 0), QByteArray("5551234"));
    EXPECT_EQ(group.GetFormPhone(1, 1), QByteArray());
    EXPECT_EQ(group.GetFormPhone(2, 1), QByteArray("5553333"));
    // The cache still holds publisher 2's two usable phones ("1" was skipped) and the cursor set
    // by hand, so GetFormPhone reads the record without touching it.
    EXPECT_EQ(c.phones[0], QByteArray("5552222"));
    EXPECT_EQ(c.phoneCount, 2);
    EXPECT_EQ(c.phoneCursor, 1);
}

TEST_F(QueriesTest, ReportCells)
{
    GroupBuilder b;
    PublisherBuilder p = b.AddPublisher("A", "Uno");
    // Cells are written straight into the record before loading, bypassing the reporting code.
    p.record.SetCell(layout::StudyWord, 2, 0, 0x8805);
    p.record.SetCell(layout::Pubs, 2, 0, 11);
    p.record.SetCell(layout::Videos, 2, 0, 12);
    p.record.SetCell(layout::Hours, 2, 1, 13);
    p.record.SetCell(layout::ReturnVisits, 11, 0, 14);
    b.AddPublisher("B", "Dos");
    Load(b);
    // The stored word 0x8805 reads back as 5 studies, so only part of it is the count.
    EXPECT_EQ(group.GetReportCell(1, 2, 0, CellStudies), 5);
    EXPECT_EQ(group.GetReportCell(1, 2, 0, CellPubs), 11);
    EXPECT_EQ(group.GetReportCell(1, 2, 0, CellVideos), 12);
    EXPECT_EQ(group.GetReportCell(1, 2, 1, CellHours), 13);
    // Hours were stored only in slot 1; slot 0 of the same month reads 0.
    EXPECT_EQ(group.GetReportCell(1, 2, 0, CellHours), 0);
    EXPECT_EQ(group.GetReportCell(1, 11, 0, CellReturnVisits), 14);
}

TEST_F(QueriesTest, FindNoteLooksUpOrReserves)
{
    GroupBuilder b;
    // Month 3 links to note 9 while only one note exists.
    b.AddPublisher("A", "Uno").NoteLink(2, 0, b.AddNote("100% bien")).NoteLink(3, 0, 9);
    b.AddPublisher("B", "Dos");
    Load(b);
    QByteArray text;
    EXPECT_EQ(group.FindNote(1, 2, 0, &text, true), 1);
    EXPECT_EQ(text, QByteArray("100% bien"));
    // A link past noteCount is no note for the lookup, yet counts as reported.
    EXPECT_EQ(group.FindNote(1, 3, 0, &text, true), 0);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(group.IsNotReported(1, 3, 0));
    EXPECT_EQ(group.noteCount, 1);
    // Offered the entry after the last in use, as often as asked: nothing is
    // counted until a text is stored there.
    EXPECT_EQ(group.FindNote(2, 2, 0, &text, false), 2);
    EXPECT_EQ(group.FindNote(2, 2, 0, &text, false), 2);
    EXPECT_EQ(group.noteCount, 1);
}

TEST_F(QueriesTest, NoteTableHoldsAtMost254Entries)
{
    GroupBuilder b;
    b.AddPublisher("A", "Uno").NoteLink(0, 0, b.AddNote("uno"));
    b.AddPublisher("B", "Dos");
    Load(b);
    // Room is made first, since noteCount is then set directly rather than by storing notes.
    group.EnsureNoteCapacity(254);
    group.noteCount = 253;
    // With 253 in use, the entry offered is 254, the last one allowed.
    EXPECT_EQ(group.FindNote(2, 2, 0, nullptr, false), 254);
    group.noteCount = 254;
    // Full: no entry (what the overseer is told is the entry's to say).
    EXPECT_EQ(group.FindNote(2, 2, 0, nullptr, false), 0);
    EXPECT_EQ(group.noteCount, 254);
    // A month that has a note keeps it when the table is full.
    EXPECT_EQ(group.FindNote(1, 0, 0, nullptr, false), 1);
}

TEST_F(QueriesTest, LateFlagsAndWhoHasReported)
{
    GroupBuilder b;
    b.AddPublisher("A", "Uno").Report(2, 0, true, 0);
    b.AddPublisher("B", "Dos").Report(2, 0, false, 3, 10);
    b.AddPublisher("C", "Tres");
    b.publishers[2].bytes[157] = 1;
    b.publishers[2].bytes[158] = 1;
    b.publishers[2].bytes[152] = 2;
    Load(b);
    EXPECT_FALSE(group.IsNotReported(1, 2, 0));
    // Publisher 2 has figures but not the participation bit, so it still counts as not reported.
    EXPECT_TRUE(group.IsNotReported(2, 2, 0)); // figures without participation
    EXPECT_EQ(group.CountNotReported(2, 0), 2);
    // In slot 1 nobody reported, so all three are counted.
    EXPECT_EQ(group.CountNotReported(2, 1), 3);

    EXPECT_TRUE(group.IsLateFlagSet(3, 5));
    EXPECT_FALSE(group.IsLateFlagSet(3, 0)); // a flag byte of 2 is not set
    EXPECT_FALSE(group.IsLateFlagSet(3, 6));
    // SetLateFlag stores the value 1, which IsLateFlagSet reads as set; the byte value 2 written
    // above is not.
    group.SetLateFlag(3, 6);
    EXPECT_EQ(group.Record(3).bytes[161], 1);
    EXPECT_TRUE(group.IsLateFlagSet(3, 6));
    group.SetLateFlag(3, 11);
    EXPECT_EQ(group.Record(3).bytes[166], 1);
}

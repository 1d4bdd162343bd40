// Replies matched to publishers and offered as reports: how each one stands
// against the report month, and what accepting one stores.
#include "services/reply_review.h"
#include "data/builder/group_builder.h"
#include "data/group_changes.h"
#include "data/group_file.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace rekol;

namespace {

ReceivedReply Reply(quint32 uid, const QByteArray& from, const QString& text, const QByteArrayList& inReplyTo = {})
{
    ReceivedReply reply;
    reply.uid = uid;
    reply.message.state = ReplyState::Read;
    reply.message.from = from;
    reply.message.inReplyTo = inReplyTo;
    reply.message.text = text;
    return reply;
}

// March collected. Ana: a regular pioneer (hours asked), two addresses.
// Luis: reported 2 studies. Eva and Rut share an address. Juan: no address.
class ReplyReviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GroupBuilder b(5, 2);
        b.AddPublisher("Ana", "Ruiz").StatusAll(StatusRegularPioneer).Email("Ana Ruiz <Ana@Ejemplo.org>; ana.casa@ejemplo.org");
        b.AddPublisher("Luis", "Vega").Email("luis@ejemplo.org").Report(2, 0, true, 2);
        b.AddPublisher("Eva", "Sanz").Email("familia@ejemplo.org");
        b.AddPublisher("Rut", "Sanz").Email("familia@ejemplo.org");
        b.AddPublisher("Juan", "Gil");
        QByteArray bytes = b.Build();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_EQ(GroupFile::Read(buffer, "Grupo.k09").ApplyTo(group, QDate(2026, 4, 2)), LoadStatus::Loaded);
        group.reportMonth = 2;
        group.yearSlot = 0;
    }

    GroupData group;
};

} // namespace

TEST_F(ReplyReviewTest, EachReplyIsMatchedAndJudged)
{
    const SentReminders reminders{{"recordatorio-5@ejemplo.org", 5}};
    const std::vector<ReceivedReply> replies = {
        Reply(10, "ana@ejemplo.org", "Horas: 10\nEstudios: 2\n"),
        Reply(11, "luis@ejemplo.org", "2 estudios\n"),
        Reply(12, "LUIS@ejemplo.org", "3 estudios\n"),
        Reply(13, "familia@ejemplo.org", "1 estudio\n"),
        Reply(14, "juan.gil@otro.org", "no pude salir este mes\n", {"recordatorio-5@ejemplo.org"}),
        Reply(15, "nadie@otro.org", "10 horas\n"),
        Reply(16, "ana.casa@ejemplo.org", "Salí con mi hermana el martes\n"),
        Reply(17, "ana.casa@ejemplo.org", "no participé\nNota: enferma\n"),
    };
    const std::vector<ReplyProposal> proposals = ReviewReplies(group, replies, reminders);
    struct Expected {
        int publisher;
        ReplyStatus status;
    };
    const Expected expected[] = {
        {1, ReplyStatus::Older},         // Ana wrote again later
        {2, ReplyStatus::Older},         // so did Luis
        {2, ReplyStatus::Reported},      // 3 studies where 2 are stored
        {0, ReplyStatus::Unmatched},     // an address two publishers share
        {5, ReplyStatus::New},           // matched by the reminder it answers
        {0, ReplyStatus::Unmatched},     // nobody's
        {1, ReplyStatus::Older},
        {1, ReplyStatus::New},
    };
    ASSERT_EQ(proposals.size(), std::size(expected));
    for (std::size_t k = 0; k < proposals.size(); ++k) {
        EXPECT_EQ(proposals[k].publisher, expected[k].publisher) << "reply " << proposals[k].uid;
        EXPECT_EQ(proposals[k].status, expected[k].status) << "reply " << proposals[k].uid;
    }
    // The older of two replies is judged no more; an understood one of Ana's
    // proposes her hours, one of Luis's none: his entry asks for no hours.
    const std::vector<ReplyProposal> one = ReviewReplies(group, {replies[0]}, {});
    ASSERT_TRUE(one[0].report);
    EXPECT_EQ(one[0].report->hours, QString("10"));
    EXPECT_EQ(one[0].report->studies, QString("2"));
    const std::vector<ReplyProposal> luis = ReviewReplies(group, {Reply(1, "luis@ejemplo.org", "4 h, 2 estudios")}, {});
    ASSERT_TRUE(luis[0].report);
    EXPECT_FALSE(luis[0].report->hours);
    EXPECT_EQ(luis[0].status, ReplyStatus::Same);
    EXPECT_FALSE(proposals[6].report) << "not understood: nothing to store";

    ReplyProposal shared = proposals[3];
    AssignReply(group, shared, 4);
    EXPECT_EQ(shared.status, ReplyStatus::New);
    ASSERT_TRUE(shared.report);
}

TEST_F(ReplyReviewTest, AcceptingStoresThroughTheEntryRules)
{
    std::vector<ReplyProposal> proposals =
        ReviewReplies(group, {Reply(1, "ana@ejemplo.org", "10 horas, 2 estudios\nNota: con la escuela\n"),
                              Reply(2, "juan.gil@otro.org", "70 estudios")}, {});
    const GivenStored stored = AcceptReply(group, proposals[0]);
    ASSERT_TRUE(stored.Stored()) << (stored.failure ? stored.failure->Text().toStdString() : "");
    const MonthFigures ana = FiguresOf(group, 1, 2, 0);
    EXPECT_TRUE(ana.participated);
    EXPECT_EQ(ana.hours, 10);
    EXPECT_EQ(ana.studies, 2);
    EXPECT_EQ(ana.note, "con la escuela");

    // A figure the entry refuses is refused here too, with its reason.
    AssignReply(group, proposals[1], 5);
    ASSERT_TRUE(proposals[1].report);
    const GivenStored refused = AcceptReply(group, proposals[1]);
    EXPECT_FALSE(refused.Stored());
    ASSERT_TRUE(refused.failure);
    EXPECT_TRUE(group.IsNotReported(5, 2, 0));
}

TEST(ReportMonthStart, IsTheFirstDayOfTheMonthCollected)
{
    GroupData group;
    group.reportMonth = 2;
    EXPECT_EQ(ReportMonthStart(group, QDate(2026, 4, 2)), QDate(2026, 3, 1));
    group.reportMonth = 11;
    EXPECT_EQ(ReportMonthStart(group, QDate(2027, 1, 10)), QDate(2026, 12, 1));
}

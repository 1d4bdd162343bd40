// The review's rows in words: what each reply proposes, as the window lists it.
#include "main/replies_review.h"
#include "data/builder/group_builder.h"
#include "data/group_file.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace rekol;

TEST(RepliesReviewTest, AProposalInWordsCountsItsStudies)
{
    // Group 5 with a single publisher, record 1, is built in memory and read back through a
    // QBuffer, so no file is written.
    GroupBuilder b(5, 2);
    b.AddPublisher("Ana", "Ruiz").StatusAll(StatusRegularPioneer);
    QByteArray bytes = b.Build();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    GroupData group;
    ASSERT_EQ(GroupFile::Read(buffer, "Grupo.k09").ApplyTo(group, QDate(2026, 4, 2)), LoadStatus::Loaded);
    // The period is set after the load, overriding whatever the load date chose, so that the rows
    // speak of month 2, year slot 0.
    group.reportMonth = 2;
    group.yearSlot = 0;

    const struct {
        GivenReport report;
        QString proposes;
    } cases[] = {
        {{true, std::nullopt, QString("10"), QString("1"), std::nullopt}, QString::fromUtf8("participó, 10 horas, 1 estudio")},
        {{true, std::nullopt, std::nullopt, QString("2"), std::nullopt}, QString::fromUtf8("participó, 2 estudios")},
        {{true, std::nullopt, QString("12.5"), QString("0"), QString("LDC")}, QString::fromUtf8("participó, 12.5 horas, 0 estudios, nota: LDC")},
        {{false, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, QString::fromUtf8("no participó")},
    };
    // Each case builds its own review over one new proposal for record 1, so row 0 is always that
    // proposal. Hours and studies appear only when given, and the noun follows the count: 1
    // estudio, 0 estudios.
    for (const auto& c : cases) {
        ReplyProposal proposal;
        proposal.publisher = 1;
        proposal.report = c.report;
        proposal.status = ReplyStatus::New;
        RepliesReview review(group, {proposal});
        EXPECT_EQ(review.RowOf(0).proposes, c.proposes);
    }
}

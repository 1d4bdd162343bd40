// What the entry shows: opening, visibility of the boxes, status labels and
// warnings.
#include "entry/tests/entry_fixture.h"

using namespace rekol;
using namespace rekol::test;

namespace {

// Control ids that an entry for a publisher who has not participated keeps hidden. They are given
// as bare numbers, and the whole list is checked in PublisherWhoHasNotParticipated.
const int kBoxesAndLabels[] = {139, 140, 141, 142, 143, 147, 148, 149, 150, 151};

// Adds nothing to EntryTest. It only gathers these tests under their own name.
class EntryViewTest : public EntryTest {};

} // namespace

TEST_F(EntryViewTest, OpeningShowsTheReportMonthOfThePublisher)
{
    // The builder's two arguments come back as the label "Grupo 5" and as the report month. Month
    // 2 counts from zero, so the month name reads Marzo and the month list's current row is 2.
    GroupBuilder b(5, 2);
    b.AddPublisher("Ana", "Ruiz").Appointment(1);
    Load(b);
    EntryLogic& e = Open(1);

    EXPECT_EQ(e.Caption(), QString("Ana Ruiz"));
    EXPECT_EQ(Text(IdcName), QString("Ana Ruiz"));
    EXPECT_EQ(Text(IdcMonthName), QString("Marzo"));
    EXPECT_EQ(Text(IdcGroup), QString("Grupo 5"));
    EXPECT_EQ(Text(IdcAppointment), QString("Siervo Ministerial"));
    // The '&' in the expected text is the button's mnemonic. The test expects it exactly as the
    // control holds it.
    EXPECT_EQ(Text(IdcMonthButton), QString::fromUtf8("Cambio de &Mes ( Informe Tardío )"));
    EXPECT_TRUE(C(IdcMonthButton).variableFont);
    const QStringList labels = {"Pubs", "Videos", "Horas", "R.V.s", "Cr.Bi."};
    // Relies on the five label ids being consecutive from IdcLabelPubs, in the order of the labels
    // list.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(Text(IdcLabelPubs + k), labels[k]);
    EXPECT_EQ(C(IdcMonthList).lines.size(), 12);
    EXPECT_EQ(C(IdcMonthList).lines[0], QString("Enero"));
    EXPECT_EQ(C(IdcMonthList).currentRow, 2);
    // On opening, the month list, its OK button, the note editor and the under-one-hour control
    // are all hidden. Each failure is tagged with its id.
    for (int id : {IdcMonthList, IdcMonthListOk, IdcNoteEdit, IdcUnderOneHour})
        EXPECT_FALSE(Visible(id)) << id;
    for (int id : {IdcOk, IdcCancel, IdcNotes, IdcMonthButton, IdcParticipated, IdcGroup, IdcWarnings})
        EXPECT_TRUE(Visible(id)) << id;
    EXPECT_EQ(e.Focus(), IdcParticipated);
    EXPECT_EQ(e.EntryMonth(), 2);
    EXPECT_EQ(e.ToolTip(IdcParticipated), QString::fromUtf8("Participó durante el mes en alguna forma del ministerio"));
    // The hours box has no tooltip, so an empty QString is expected, not a missing entry.
    EXPECT_EQ(e.ToolTip(IdcHours), QString());
    EXPECT_FALSE(e.Ended());
}

TEST_F(EntryViewTest, PublisherWhoHasNotParticipated)
{
    GroupBuilder b;
    // No Status or Report call is made, so the report month holds no participation and no pioneer
    // status.
    b.AddPublisher("Ana", "Ruiz");
    Load(b);
    EntryLogic& e = Open(1);

    for (int id : kBoxesAndLabels)
        EXPECT_FALSE(Visible(id)) << id;
    EXPECT_TRUE(Visible(IdcParticipated));
    EXPECT_FALSE(Checked(IdcParticipated));
    EXPECT_TRUE(Visible(IdcAuxPioneer));
    EXPECT_FALSE(Checked(IdcAuxPioneer));
    EXPECT_FALSE(Visible(IdcStatus));
    EXPECT_FALSE(Visible(IdcCredit));

    // Ticking participation for a plain publisher shows only the studies box and its label. Hours
    // need the auxiliary tick that follows.
    e.ClickParticipated();
    EXPECT_TRUE(Visible(IdcStudies));
    EXPECT_TRUE(Visible(IdcLabelStudies));
    EXPECT_FALSE(Visible(IdcHours));

    e.ClickAuxPioneer();
    EXPECT_TRUE(Checked(IdcAuxPioneer));
    EXPECT_TRUE(e.PioneerFlag());
    EXPECT_TRUE(Visible(IdcHours));
    EXPECT_TRUE(Visible(IdcLabelHours));
    EXPECT_TRUE(Visible(IdcStudies));
    // Part of kBoxesAndLabels stays hidden even with both boxes ticked. Only hours and studies
    // come into view.
    for (int id : {139, 140, 142, 147, 148, 150})
        EXPECT_FALSE(Visible(id)) << id;
}

TEST_F(EntryViewTest, StatusByteWithAnUnknownBitOffersTheHoursBox)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz").Status(2, 0, 4);
    Load(b);
    EntryLogic& e = Open(1);
    EXPECT_TRUE(e.PioneerFlag());
    EXPECT_TRUE(Visible(IdcAuxPioneer));
    EXPECT_FALSE(Checked(IdcAuxPioneer));
    EXPECT_FALSE(Visible(IdcHours));
    e.ClickParticipated();
    EXPECT_TRUE(Visible(IdcHours));
}

TEST_F(EntryViewTest, StatusAndAppointmentLabels)
{
    struct Case {
        std::uint8_t statusByte;
        int appointment;
        int group;
        const char* status;
        bool statusShown, auxShown, auxTicked, creditShown;
        const char* appointmentText;
        const char* groupText;
    };
    // Bytes beyond 0 to 3 are expected to read like their low two bits. 0xFE reads as 2, Precursor
    // Regular, and 0x05 reads as 1, Auxiliar. Appointments 6 and 0xFC match 2 and 0 the same way.
    // Group 200 shows as -56 (200 − 256), so the group is read as a signed byte.
    const Case cases[] = {
        {0, 0, 5, "", false, true, false, false, "", "Grupo 5"},
        {1, 2, 5, "Precursor Auxiliar", false, true, true, false, "Anciano", "Grupo 5"},
        {2, 3, 5, "Precursor Regular", true, false, false, true, "Otro Hermano", "Grupo 5"},
        {3, 0, 5, "Precursor Especial", true, false, false, false, "", "Grupo 5"},
        {0xFE, 6, -3, "Precursor Regular", true, false, false, true, "Anciano", "Grupo -3"},
        {0x05, 0xFC, 200, "Precursor Auxiliar", false, true, true, false, "", "Grupo -56"},
    };
    for (const Case& c : cases) {
        GroupBuilder b;
        b.AddPublisher("Ana", "Ruiz").Status(2, 0, c.statusByte).Appointment(c.appointment).Group(c.group);
        Load(b);
        Open(1);
        // Tags each failure with the status byte, since the other fields differ from case to case.
        SCOPED_TRACE(int(c.statusByte));
        EXPECT_EQ(Text(IdcStatus), QString::fromUtf8(c.status));
        EXPECT_EQ(Visible(IdcStatus), c.statusShown);
        EXPECT_EQ(Visible(IdcAuxPioneer), c.auxShown);
        EXPECT_EQ(Checked(IdcAuxPioneer), c.auxTicked);
        EXPECT_EQ(Visible(IdcCredit), c.creditShown);
        EXPECT_EQ(Text(IdcAppointment), QString::fromUtf8(c.appointmentText));
        EXPECT_EQ(Text(IdcGroup), QString::fromUtf8(c.groupText));
    }
}

TEST_F(EntryViewTest, RegularPioneerShowsTheCreditOfTheNote)
{
    GroupBuilder b;
    // The note " 20 " is linked to March for a regular pioneer who reported 30 hours. The note
    // supplies the credit.
    b.AddPublisher("Ana", "Ruiz").StatusAll(StatusRegularPioneer).Report(2, 0, true, 0, 30).NoteLink(2, 0, b.AddNote(" 20 "));
    Load(b);
    EntryLogic& e = Open(1);
    // The surrounding spaces are dropped, and the number 20 becomes the credit shown as "( + 20
    // Horas )".
    EXPECT_EQ(e.Note(), QString("20"));
    EXPECT_EQ(e.Credit(), 20);
    EXPECT_EQ(Text(IdcCredit), QString("( + 20 Horas )"));
    EXPECT_EQ(e.CreditText(), QString("( + 20 Horas )"));
    EXPECT_TRUE(Visible(IdcHours));
}

// Where the credit hours go is said under a month that has credit, and to a
// screen reader at the note and its button whatever the month.
TEST_F(EntryViewTest, TheCreditHintShowsWhereTheMonthHasCredit)
{
    // The hint text is checked in every case, hidden or not. Only its visibility depends on the
    // status.
    const QString hint = QString::fromUtf8("Las horas de crédito van al principio de la nota, p. ej. «10 LDC»");
    struct Case {
        const char* name;
        StatusKind status;
        bool participated;
        bool shown;
    };
    const Case cases[] = {
        {"regular pioneer", StatusRegularPioneer, true, true},
        {"publisher", StatusPublisher, true, false},
        {"auxiliary pioneer", StatusAuxPioneer, true, false},
        {"special pioneer", StatusSpecialPioneer, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupBuilder b;
        b.AddPublisher("Ana", "Ruiz").StatusAll(c.status).Report(2, 0, c.participated, 0, 30);
        Load(b);
        EntryLogic& e = Open(1);
        EXPECT_EQ(Visible(IdcCreditHint), c.shown);
        EXPECT_EQ(Text(IdcCreditHint), hint);
        // The hint appears exactly when the credit line does, so for regular pioneers only.
        EXPECT_EQ(Visible(IdcCreditHint), Visible(IdcCredit)) << "the hint goes with the credit display";
        for (int id : {IdcNoteEdit, IdcNotes})
            EXPECT_EQ(e.Description(id), hint) << id;
        for (int id : {IdcHours, IdcOk, IdcCredit, IdcCreditHint})
            EXPECT_EQ(e.Description(id), QString()) << id;
    }
}

TEST_F(EntryViewTest, LoadedValuesFillTheBoxes)
{
    GroupBuilder b;
    PublisherBuilder p = b.AddPublisher("Ana", "Ruiz").Status(2, 0, 1).Report(2, 0, true, 3, 12);
    // Publications, videos and return visits for month 2 are set straight on the record, since the
    // Report call takes only participation, studies and hours.
    p.record.SetCell(layout::Pubs, 2, 0, 7);
    p.record.SetCell(layout::Videos, 2, 0, 8);
    p.record.SetCell(layout::ReturnVisits, 2, 0, 9);
    Load(b);
    EntryLogic& e = Open(1);
    EXPECT_EQ(Text(IdcPubs), QString("7"));
    EXPECT_EQ(Text(IdcVideos), QString("8"));
    EXPECT_EQ(Text(IdcHours), QString("12"));
    EXPECT_EQ(Text(IdcReturnVisits), QString("9"));
    EXPECT_EQ(Text(IdcStudies), QString("3"));
    EXPECT_TRUE(Checked(IdcParticipated));
    EXPECT_EQ(e.HoursValue(), 12);
    // StudiesValue is unsigned, hence 3u.
    EXPECT_EQ(e.StudiesValue(), 3u);
    EXPECT_TRUE(Visible(IdcHours));
    EXPECT_TRUE(Visible(IdcStudies));
}

TEST_F(EntryViewTest, HoursTickTheParticipationBox)
{
    struct Case {
        const char* hoursText;
        bool ticks;
    };
    // Ticking goes by the text, not its numeric value. "00", "1.5" and "0." tick, while "0", ""
    // and "." do not.
    const Case cases[] = {{"0", false}, {"", false}, {"00", true}, {"7", true}, {"1.5", true}, {".", false}, {"0.", true}};
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz");
    Load(b);
    for (const Case& c : cases) {
        EntryLogic& e = Open(1);
        e.SetEditText(IdcHours, QString::fromUtf8(c.hoursText));
        // SetEditText alone does not touch the tick. SyncParticipation is what reads the hours
        // text and sets it.
        e.SyncParticipation();
        EXPECT_EQ(Checked(IdcParticipated), c.ticks) << c.hoursText;
        EXPECT_EQ(e.Participated(), c.ticks) << c.hoursText;
        EXPECT_FALSE(Visible(IdcStudies)) << "visibility is not changed here";
    }

    // Hours stored without the participation bit tick the box when shown,
    // while the boxes keep the visibility of the unticked state.
    GroupBuilder h;
    // March stores 7 hours with the participation bit clear.
    h.AddPublisher("Ana", "Ruiz").Status(2, 0, 1).Report(2, 0, false, 0, 7);
    Load(h);
    Open(1);
    EXPECT_TRUE(Checked(IdcParticipated));
    // The box shows ticked, yet the hours box stays hidden as in the unticked state.
    EXPECT_FALSE(Visible(IdcHours));
}

TEST_F(EntryViewTest, UntickingParticipationClearsHoursAndStudies)
{
    GroupBuilder b;
    b.AddPublisher("Ana", "Ruiz").Status(2, 0, 1).Report(2, 0, true, 3, 12);
    Load(b);
    EntryLogic& e = Open(1);
    // Leaving the note editor by a click leaves the next Enter swallowed.
    e.OpenNoteEditor();
    e.SetFocus(IdcParticipated);
    ASSERT_EQ(e.EnterState(), 2);
    // Unticking sets both boxes to "0", hides them, and resets EnterState to 0, so the swallowed
    // Enter no longer applies.
    e.ClickParticipated();
    EXPECT_FALSE(Checked(IdcParticipated));
    EXPECT_EQ(Text(IdcHours), QString("0"));
    EXPECT_EQ(Text(IdcStudies), QString("0"));
    EXPECT_EQ(e.HoursValue(), 0);
    EXPECT_EQ(e.StudiesValue(), 0u);
    EXPECT_FALSE(Visible(IdcHours));
    EXPECT_FALSE(Visible(IdcStudies));
    EXPECT_EQ(e.EnterState(), 0);
}

TEST_F(EntryViewTest, Warnings)
{
    const QString tabulatedMarch = QString::fromUtf8("- AVISO -   Ya se tabuló el informe de Marzo para Ana Ruiz.");
    const QString tabulatedJanuary = QString::fromUtf8("- AVISO -   Ya se tabuló el informe de Enero para Ana Ruiz.");
    const QString counted = QString::fromUtf8("Cualquier cambio aparecerá en el informe de Marzo a la Sucursal.");
    const QString notCounted = QString::fromUtf8("Cualquier cambio NO aparecerá en el informe de Marzo a la Sucursal.");
    const QString special = QString::fromUtf8("Precursores Especiales NO aparecerán en el informe a la Sucursal.");
    struct Case {
        const char* name;
        int month;             // month shown (report month March)
        int hours;             // hours of the month shown
        std::uint8_t status;   // status byte of the month shown
        std::uint8_t reportStatus;
        bool lateFlag;
        QString warning;
        int isLate, notCounted;
    };
    // The first line names the month shown, and appears only when that month has hours. The second
    // line is the special-pioneer notice if either month has status 3. Otherwise it is the counted
    // line, which becomes NO aparecerá for a late month with hours and no late flag. Example:
    // January with 5 h gives notCounted 1, and with the flag set it gives 0. With nothing at all,
    // the text is empty, with no newline.
    const Case cases[] = {
        {"nothing reported", 2, 0, 0, 0, false, "", 0, 0},
        {"hours of the report month", 2, 12, 0, 0, false, tabulatedMarch + "\n" + counted, 0, 0},
        {"special pioneer", 2, 0, 3, 3, false, "\n" + special, 0, 1},
        {"special pioneer with hours", 2, 40, 3, 3, false, tabulatedMarch + "\n" + special, 0, 1},
        {"late month, nothing there", 0, 0, 0, 0, false, "\n" + counted, 1, 0},
        {"late month with hours", 0, 5, 0, 0, false, tabulatedJanuary + "\n" + notCounted, 1, 1},
        {"late month with hours, flag set", 0, 5, 0, 0, true, tabulatedJanuary + "\n" + counted, 1, 0},
        {"late month of a special pioneer", 0, 0, 3, 0, false, "\n" + special, 1, 1},
        {"special pioneer in the report month only", 0, 0, 0, 3, false, "\n" + special, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroupBuilder b;
        PublisherBuilder p = b.AddPublisher("Ana", "Ruiz").Status(2, 0, c.reportStatus).Status(c.month, 0, c.status);
        // Participation is set exactly when the case gives hours.
        p.Report(c.month, 0, c.hours != 0, 0, c.hours);
        if (c.lateFlag)
            p.Late(c.month);
        Load(b);
        EntryLogic& e = Open(1);
        // Late months are reached through the month list. While the list is open, the counted line
        // is withheld, and it appears once the list closes.
        if (c.month != 2) {
            e.OpenMonthList();
            e.SelectMonth(c.month);
            EXPECT_TRUE(e.IsLate());
            EXPECT_FALSE(Text(IdcWarnings).contains("Cualquier")) << "no late line while the list is open";
            e.CloseMonthList();
        }
        EXPECT_EQ(Text(IdcWarnings), c.warning);
        EXPECT_TRUE(C(IdcWarnings).variableFont);
        EXPECT_EQ(e.IsLate(), c.isLate);
        EXPECT_EQ(e.NotCounted(), c.notCounted);
    }
}

// The hint line follows every change of what the month would store: the
// ticks, the figures typed, the note that gives a credit, the month shown.
TEST_F(EntryViewTest, HintLineFollowsTheReportAsItIsGiven)
{
    GroupBuilder b(5, 2);
    b.AddPublisher("Eva", "Soto").StatusAll(StatusRegularPioneer).Report(1, 0, true, 0, 12).Report(0, 0, true, 0, 12);
    Load(b);
    EntryLogic& e = Open(1);
    const QString noHours = QString::fromUtf8("Precursor regular que participó con 0 h");
    EXPECT_EQ(Text(IdcHints), QString());
    EXPECT_TRUE(Visible(IdcHints));
    EXPECT_TRUE(C(IdcHints).variableFont);

    // Ticked with no hours already counts as a report, so the zero-hours hint appears.
    e.ClickParticipated();
    EXPECT_EQ(Text(IdcHints), noHours);
    // 120 h raises two hints at once, one against the usual 12 h and one for passing 100 h, joined
    // by a newline.
    Type(IdcHours, "120");
    EXPECT_EQ(Text(IdcHints), QString::fromUtf8("Mucho más de lo habitual: 120 h (habitual 12 h)\n"
                                                "Muchas horas para un mes: 120 h (más de 100 h)"));
    // Setting the text directly updates the hints too, and 12 h matches the usual, so nothing
    // remains.
    e.SetEditText(IdcHours, "12");
    EXPECT_EQ(Text(IdcHints), QString());
    e.ClickParticipated();
    EXPECT_EQ(Text(IdcHints), QString()) << "unticked: no report, nothing unlikely";
    // With participation unticked, a note starting with 20 gives credit with no hours, and that
    // raises its own hint.
    EnterNote("20 escuela");
    EXPECT_EQ(Text(IdcHints), QString::fromUtf8("Crédito sin horas: + 20 h de crédito"));

    // February holds the hours of January: a report stored twice?
    e.OpenMonthList();
    e.SelectMonth(1);
    EXPECT_EQ(Text(IdcHints), QString::fromUtf8("Igual que Enero (12 h): ¿informe guardado dos veces?"));
    // January has no month before it in the group, so no hint is expected.
    e.SelectMonth(0);
    EXPECT_EQ(Text(IdcHints), QString());
}

#include "mail/reply_figures.h"
#include "testing/cpu_time.h"

#include <gtest/gtest.h>

#include <string>

using namespace rekol;

namespace {

struct Expected {
    ReplyDoubt doubt;
    bool participated;
    const char* hours;
    int studies;
    const char* note;
};

constexpr Expected Understood(bool participated, const char* hours, int studies, const char* note = "")
{
    return {ReplyDoubt::None, participated, hours, studies, note};
}

constexpr Expected Doubt(ReplyDoubt doubt, const char* note = "")
{
    return {doubt, false, "", 0, note};
}

struct Case {
    const char* text;
    Expected expected;
};

void Check(const Case& c)
{
    const ReplyFigures figures = UnderstandReply(QString::fromUtf8(c.text));
    const std::string name = std::string("\"") + c.text + "\"";
    EXPECT_EQ(static_cast<int>(figures.doubt), static_cast<int>(c.expected.doubt)) << name;
    EXPECT_EQ(figures.understood(), c.expected.doubt == ReplyDoubt::None) << name;
    EXPECT_EQ(figures.participated, c.expected.participated) << name;
    EXPECT_EQ(figures.hours.toStdString(), c.expected.hours) << name;
    EXPECT_EQ(figures.studies, c.expected.studies) << name;
    EXPECT_EQ(figures.note.toStdString(), c.expected.note) << name;
}

TEST(ReplyFiguresTest, EveryWordForHoursBeforeOrAfterTheNumber)
{
    const Case cases[] = {
        {"10 horas", Understood(true, "10", 0)},      {"1 hora", Understood(true, "1", 0)},
        {"10hrs", Understood(true, "10", 0)},         {"10 hr", Understood(true, "10", 0)},
        {"10h", Understood(true, "10", 0)},           {"10 H.", Understood(true, "10", 0)},
        {"12 hours", Understood(true, "12", 0)},      {"1 hour", Understood(true, "1", 0)},
        {"Horas: 10", Understood(true, "10", 0)},     {"HORAS=10", Understood(true, "10", 0)},
        {"horas = 10", Understood(true, "10", 0)},    {"hours:\n15", Understood(true, "15", 0)},
        {"2,5 horas", Understood(true, "2.5", 0)},    {"2.5 h", Understood(true, "2.5", 0)},
        {"10,50 horas", Understood(true, "10.5", 0)}, {"07.0 horas", Understood(true, "7", 0)},
        {"744 horas", Understood(true, "744", 0)},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(ReplyFiguresTest, EveryWordForStudiesAndHowTheyGoTogether)
{
    const Case cases[] = {
        {"2 estudios", Understood(true, "", 2)},
        {"1 estudio bíblico", Understood(true, "", 1)},
        {"Estudios Bíblicos: 3", Understood(true, "", 3)},
        {"estudios biblicos = 3", Understood(true, "", 3)},
        {"2 cursos", Understood(true, "", 2)},
        {"curso: 1", Understood(true, "", 1)},
        {"3 Bible studies", Understood(true, "", 3)},
        {"bible study: 1", Understood(true, "", 1)},
        {"studies 4", Understood(true, "", 4)},
        {"10 horas, 2 estudios", Understood(true, "10", 2)},
        {"10 horas y 2 estudios.", Understood(true, "10", 2)},
        {"10 horas 2 estudios", Understood(true, "10", 2)},
        {"horas 10 estudios 2", Understood(true, "10", 2)},
        {"Horas: 10\nEstudios: 2", Understood(true, "10", 2)},
        {"estudios: 2, horas: 10", Understood(true, "10", 2)},
        {"10 horas ... 10 h", Understood(true, "10", 0)},
        {"0 horas, 1 estudio", Understood(true, "0", 1)},
        {"Hola hermano, este mes hice 12 horas y tengo 1 estudio. ¡Saludos!", Understood(true, "12", 1)},
        {"Informe de marzo 2025: 8 horas", Understood(true, "8", 0)},
        {"Mi Galaxy S21: 5 horas", Understood(true, "5", 0)},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(ReplyFiguresTest, NotParticipatingInEveryWayItIsSaid)
{
    const Case cases[] = {
        {"No participé", Understood(false, "", 0)},
        {"no participe este mes", Understood(false, "", 0)},
        {"No prediqué", Understood(false, "", 0)},
        {"no predique", Understood(false, "", 0)},
        {"NO SALÍ", Understood(false, "", 0)},
        {"no sali", Understood(false, "", 0)},
        {"no pude salir este mes", Understood(false, "", 0)},
        {"Sin actividad", Understood(false, "", 0)},
        {"I did not participate", Understood(false, "", 0)},
        {"didn't participate", Understood(false, "", 0)},
        {"didn’t participate", Understood(false, "", 0)},
        {"No activity this month", Understood(false, "", 0)},
        {"no ministry", Understood(false, "", 0)},
        {"No pude salir, 0 horas", Understood(false, "0", 0)},
        {"no pude salir este mes por enfermedad. Nota: enfermo", Understood(false, "", 0, "enfermo")},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(ReplyFiguresTest, TheNoteIsTheRestOfItsLine)
{
    const Case cases[] = {
        {"10 horas\nNota: fui 3 veces a la residencia", Understood(true, "10", 0, "fui 3 veces a la residencia")},
        {"5 h. Note: 2 hours were by letter", Understood(true, "5", 0, "2 hours were by letter")},
        {"COMENTARIO :  escuela  \n2 estudios", Understood(true, "", 2, "escuela")},
        {"Nota: primera\n3 horas\nnota: segunda", Understood(true, "3", 0, "primera segunda")},
        {"Notas: 4 horas", Understood(true, "4", 0)},
        {"Nota: algo", Doubt(ReplyDoubt::NoFigures, "algo")},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(ReplyFiguresTest, TheHeaderOfAForwardedMessageHoldsNoFigures)
{
    const Case cases[] = {
        {"De: Ana <ana2@example.org>\nEnviado el: lunes, 3 de marzo de 2025 10:00\nPara: x\nAsunto: Re: 5\n3 horas",
         Understood(true, "3", 0)},
        {"From: Ana\nSent: Monday, March 3, 2025 10:00 AM\nTo: x\nCc: y\nSubject: 5\nDate: 3/3\nFecha: 3/3\n2 h",
         Understood(true, "2", 0)},
        {"Desde el 3: 10 horas", Doubt(ReplyDoubt::StrayNumber)},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(ReplyFiguresTest, WhatCannotBeReadSurelyIsNotUnderstood)
{
    const Case cases[] = {
        {"", Doubt(ReplyDoubt::NoFigures)},
        {"Gracias, hermano", Doubt(ReplyDoubt::NoFigures)},
        {"0 horas", Doubt(ReplyDoubt::NoFigures)},
        {"horas", Doubt(ReplyDoubt::NoFigures)},
        {"10h 2 est", Doubt(ReplyDoubt::StrayNumber)},
        {"10 horas, 5 revisitas", Doubt(ReplyDoubt::StrayNumber)},
        {"informe del 3/3: 10 horas", Doubt(ReplyDoubt::StrayNumber)},
        {"10 horas, 12 horas", Doubt(ReplyDoubt::TwoHours)},
        {"10 horas\nperdón, eran 12 h", Doubt(ReplyDoubt::TwoHours)},
        {"1 estudio, 2 estudios", Doubt(ReplyDoubt::TwoStudies)},
        {"5 horas 6", Doubt(ReplyDoubt::StrayNumber)},
        {"horas 10 estudios", Doubt(ReplyDoubt::Ambiguous)},
        {"no pude salir, 3 horas", Doubt(ReplyDoubt::Contradiction)},
        {"no salí pero tengo 1 estudio", Doubt(ReplyDoubt::Contradiction)},
        {"745 horas", Doubt(ReplyDoubt::Absurd)},
        {"744.5 horas", Doubt(ReplyDoubt::Absurd)},
        {"1000 horas", Doubt(ReplyDoubt::Absurd)},
        {"1.000 horas", Doubt(ReplyDoubt::Absurd)},
        {"1.5.2 horas", Doubt(ReplyDoubt::Absurd)},
        {"-5 horas", Doubt(ReplyDoubt::Absurd)},
        {"10-12 horas", Doubt(ReplyDoubt::StrayNumber)},
        {"2025 horas", Doubt(ReplyDoubt::Absurd)},
        {"1.5 estudios", Doubt(ReplyDoubt::Absurd)},
        {"100 estudios", Doubt(ReplyDoubt::Absurd)},
        {"99999999999999999999 horas", Doubt(ReplyDoubt::Absurd)},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(ReplyFiguresTest, ALongChainOfNumbersAndWordsIsBoundInOnePass)
{
    // Each number may go with the word before or after it, except the last:
    // binding it leaves one word for the one before, and so on back to the
    // first.
    const QString chain = QStringLiteral("h 1 ").repeated(20000);
    const long long start = test::ThreadCpuMilliseconds();
    const ReplyFigures figures = UnderstandReply(chain);
    EXPECT_LT(test::ThreadCpuMilliseconds() - start, 5000) << "under a second; a pass per number takes longer";
    EXPECT_TRUE(figures.understood());
    EXPECT_EQ(figures.hours, QStringLiteral("1"));
}

} // namespace

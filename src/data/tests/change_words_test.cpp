// A change in words, as the undo question and the list of changes say it.
#include "data/change_words.h"

#include <gtest/gtest.h>

using namespace rekol;

TEST(ChangeWords, Figures)
{
    struct Case {
        MonthFigures figures;
        const char* words;
    };
    // An empty MonthFigures reads "sin informe". "participó" appears only when no hours, studies
    // or note are given, and "no participó" leads whenever the second flag is false.
    const Case cases[] = {
        {{}, "sin informe"},
        {{true, true, 10, 2, ""}, "10 h, 2 estudios"},
        {{true, true, 0, 1, ""}, "1 estudio"},
        {{true, true, 0, 0, ""}, "participó"},
        {{true, false, 0, 0, "enfermo"}, "no participó, nota «enfermo»"},
        {{true, true, 70, 0, "20 escuela"}, "70 h, nota «20 escuela»"},
        {{true, false, 5, 0, ""}, "no participó, 5 h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FiguresWords(c.figures), QString::fromUtf8(c.words)) << c.words;
}

// An undo entry's question names the publisher and month and shows the change reversed; the redo
// entry shows it in the store's direction.
TEST(ChangeWords, TheQuestionSaysWhatItPutsBack)
{
    JournalEntry store;
    store.seq = 4;
    store.publisher = 2;
    store.name = QStringLiteral("Ana Ruiz");
    store.months = {{2, 0, {}, {true, true, 10, 2, ""}}};
    EXPECT_EQ(ChangeWords(store), QString::fromUtf8("sin informe → 10 h, 2 estudios"));
    // With true, the month name leads even when only one month changed.
    EXPECT_EQ(ChangeWords(store, true), QString::fromUtf8("marzo: sin informe → 10 h, 2 estudios"));

    const JournalEntry undo = UndoEntryOf(store, {});
    EXPECT_EQ(StepQuestion(undo), QString::fromUtf8("¿Deshacer el informe de Ana Ruiz de marzo? 10 h, 2 estudios → sin informe"));
    EXPECT_EQ(StepQuestion(RedoEntryOf(store, {})),
              QString::fromUtf8("¿Rehacer el informe de Ana Ruiz de marzo? sin informe → 10 h, 2 estudios"));

    // A late month stored in the same save: each month after its name.
    store.months.push_back({1, 0, {}, {true, false, 0, 0, "tarde"}});
    // With two months, each one leads with its name and they are joined by a semicolon, without
    // the flag.
    EXPECT_EQ(ChangeWords(store),
              QString::fromUtf8("marzo: sin informe → 10 h, 2 estudios; febrero: sin informe → no participó, nota «tarde»"));

    JournalEntry notes;
    notes.kind = ChangeKind::Undo;
    // An undo entry with no publisher months is asked about as a change of the group's notes.
    EXPECT_EQ(StepQuestion(notes), QString::fromUtf8("¿Deshacer el cambio de las notas del grupo?"));
}

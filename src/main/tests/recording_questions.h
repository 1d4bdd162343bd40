#pragma once

#include "main/questions.h"

#include <QStringList>

#include <deque>

namespace rekol::test {

// Records every question and answers from queues: the choice's index (the
// last, cancelling one when none is queued) and the copy's path (none, as a
// cancelled save dialog, when none is queued).
class RecordingQuestions : public Questions {
public:
    int Choose(const QString& text, const QStringList& offered) override
    {
        texts.append(text);
        choices.append(offered);
        if (answers.empty())
            return static_cast<int>(offered.size()) - 1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString ChooseCopyPath(const QString& suggested) override
    {
        suggestions.append(suggested);
        if (copyPaths.empty())
            return {};
        const QString path = copyPaths.front();
        copyPaths.pop_front();
        return path;
    }

    QStringList texts;
    QList<QStringList> choices;
    QStringList suggestions;
    std::deque<int> answers;
    std::deque<QString> copyPaths;
};

} // namespace rekol::test

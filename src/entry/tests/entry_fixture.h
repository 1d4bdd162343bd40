#pragma once

#include "data/builder/group_builder.h"
#include "data/group_data.h"
#include "data/group_file.h"
#include "entry/entry_logic.h"
#include "res/failure.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>

namespace rekol::test {

class RecordingOwner : public EntryOwner {
public:
    void SetLastRegistered(const QString& name) override { lastRegistered = name; }
    void UpdateStatus() override { ++statusUpdates; }

    QString lastRegistered = QStringLiteral("nadie");
    int statusUpdates = 0;
};

// What the entries said: the messages the dialog shows, in order.
struct SaidMessages {
    QStringList messages;
    MessageIcon lastIcon = MessageIcon::None;
};

// A group loaded from a builder, with the report period set, and an entry
// opened on one of its publishers.
class EntryTest : public ::testing::Test {
protected:
    void Load(const GroupBuilder& builder, int reportMonth = 2, int yearSlot = 0)
    {
        QByteArray bytes = builder.Build();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_EQ(GroupFile::Read(buffer, "test.k09").ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
        group.reportMonth = static_cast<std::uint8_t>(reportMonth);
        group.yearSlot = static_cast<std::uint8_t>(yearSlot);
    }

    EntryLogic& Open(int i)
    {
        Said();
        entry = std::make_unique<EntryLogic>(group, owner, i);
        entry->Open();
        return *entry;
    }

    const EntryControl& C(int id) const { return entry->Control(id); }
    bool Visible(int id) const { return C(id).visible; }
    bool Checked(int id) const { return C(id).checked; }
    QString Text(int id) const { return C(id).text; }

    // Focuses a number box as Tab does and types `text` through its filter.
    void Type(int id, const QString& text)
    {
        entry->SetFocus(id);
        for (QChar c : text)
            entry->TypeChar(id, c);
    }

    // Opens the note editor, replaces its text and presses Enter.
    void EnterNote(const QString& text)
    {
        entry->OpenNoteEditor();
        entry->SetEditText(IdcNoteEdit, text);
        entry->PressEnter();
    }

    std::uint16_t Cell(int i, std::size_t base, int m, int s = 0) const { return group.Record(i).Cell(base, m, s); }

    // What the entries opened so far have said, as the dialog shows it.
    SaidMessages& Said()
    {
        if (entry) {
            for (const Failure& message : entry->TakeMessages()) {
                said_.messages.append(message.Text());
                said_.lastIcon = message.icon;
            }
        }
        return said_;
    }

    GroupData group;
    RecordingOwner owner;
    std::unique_ptr<EntryLogic> entry;

private:
    SaidMessages said_;
};

} // namespace rekol::test

#pragma once

#include "data/builder/group_builder.h"
#include "data/group_data.h"
#include "data/group_file.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace rekol::test {

// A group loaded from a builder's bytes, with the report period set by hand.
class LoadedGroup : public ::testing::Test {
protected:
    void Load(const GroupBuilder& builder, int reportMonth, int yearSlot)
    {
        QByteArray bytes = builder.Build();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_EQ(GroupFile::Read(buffer, "test.k09").ApplyTo(group, QDate::currentDate()), LoadStatus::Loaded);
        group.reportMonth = static_cast<std::uint8_t>(reportMonth);
        group.yearSlot = static_cast<std::uint8_t>(yearSlot);
    }

    GroupData group;
};

} // namespace rekol::test

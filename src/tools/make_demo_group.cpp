/*
 * Writes the demo group built for a given date, or for today, to the file named on the command
 * line.
 */
#include "data/builder/demo_group.h"

#include <cstdio>

// Writes the demo group file: make_demo_group OUT [YYYY-MM-DD]
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_demo_group OUT [YYYY-MM-DD]\n");
        return 2;
    }
    // A date that is not valid ISO text gives an invalid QDate, which is reported as "cannot
    // write".
    const QDate today = argc > 2 ? QDate::fromString(QString::fromUtf8(argv[2]), Qt::ISODate) : QDate::currentDate();
    if (!today.isValid() || !rekol::MakeDemoGroup(today).WriteTo(QString::fromUtf8(argv[1]))) {
        std::fprintf(stderr, "make_demo_group: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

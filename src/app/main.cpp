/*
 * Makes writes past the size limit fail, then runs the application.
 */
#include "app/reports_app.h"
#include "fs/posix_file.h"

int main(int argc, char** argv)
{
    rekol::posix::FailWritesPastTheSizeLimit();
    rekol::CReportsApp app(argc, argv);
    return app.InitInstance();
}

// The tests' fake Google as a program of its own, for the pictures and for
// the Windows program under Wine: prints its address, then the variables
// that point the phone book at it, and serves until killed.
// Usage: google_falso [ms per PUT]
#include "google_falso.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GoogleFalso g;
    g.atrasoPut = argc > 1 ? std::atoi(argv[1]) : 0;
    g.por(g.livro() + "c1", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bruna Lima\r\nN:Lima;Bruna;;;\r\n"
                            "TEL;TYPE=CELL:+55 11 98888-1234\r\nEND:VCARD\r\n");
    g.ambiente();
    for (const char *v :
         {"MARVESSA_GOOGLE_CLIENT_ID", "MARVESSA_GOOGLE_CLIENT_SECRET", "MARVESSA_GOOGLE_AUTH_URL",
          "MARVESSA_GOOGLE_TOKEN_URL", "MARVESSA_GOOGLE_REVOKE_URL", "MARVESSA_GOOGLE_CARDDAV_URL"})
        std::printf("%s=%s\n", v, qgetenv(v).constData());
    std::fflush(stdout);
    return app.exec();
}

// The first sync of a large phone book to an empty Google account, against
// the tests' fake Google (its own thread) with a delay on every PUT, as
// Google's take seconds; beside it the same sync to Radicale. The requests
// each makes, how long, and the longest the event loop waits meanwhile.
// Usage: bench_google [cards, 5000] [ms per PUT, 1000] [google: the fake only]
#include "google_falso.h"
#include "radicale.h"
#include "store/arquivo_contatos.h"
#include "sync/sincronizador.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <future>

namespace {

struct Medida {
    double ms = 0;
    double bloqueio = 0; // the longest the event loop was held, ms
    ResultadoSincronizacao r;
};

Medida sincronizar(const QString &contatos, const Sincronizador::Conta &conta)
{
    Sincronizador s(contatos);
    QEventLoop loop;
    Medida m;
    QObject::connect(&s, &Sincronizador::terminou, &loop, [&](const ResultadoSincronizacao &r) {
        m.r = r;
        loop.quit();
    });
    // The longest gap between two ticks of a 1 ms timer.
    QTimer relogio;
    relogio.setInterval(1);
    relogio.setTimerType(Qt::PreciseTimer);
    QElapsedTimer tique, t;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        m.bloqueio = std::max(m.bloqueio, tique.nsecsElapsed() / 1e6);
        tique.restart();
    });
    t.start();
    tique.start();
    relogio.start();
    s.sincronizar(conta);
    loop.exec();
    m.ms = t.nsecsElapsed() / 1e6;
    return m;
}

void linha(const char *o_que, const Medida &m)
{
    std::printf("| %s | %.0f s | %d | %.1f ms | %d sent | %s |\n", o_que, m.ms / 1000, m.r.pedidos,
                m.bloqueio, m.r.enviados, m.r.ok() ? "ok" : "failed");
    std::fflush(stdout);
}

void livro(const QString &contatos, int cartoes)
{
    QFile f(contatos);
    f.open(QIODevice::WriteOnly);
    for (int i = 0; i < cartoes; ++i)
        f.write(QStringLiteral("Pessoa %1\x7F+55 11 9%2\x7Fp%1@exemplo.com.br\r\n")
                    .arg(i)
                    .arg(i, 8, 10, QChar(u'0'))
                    .toUtf8());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int cartoes = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int atraso = argc > 2 ? std::atoi(argv[2]) : 1000;
    QTemporaryDir pasta;
    const QString contatos = ArquivoContatos::caminhoNaPasta(pasta.path());

    std::printf("| %d contacts here, an empty book there | time | requests | event loop held at "
                "most | | |\n|---|---:|---:|---:|---|---|\n",
                cartoes);
    if (argc <= 3 || qstrcmp(argv[3], "google") != 0) {
        Radicale servidor;
        if (!servidor.criarLivro()) {
            std::fprintf(stderr, "Radicale did not start\n");
            return 1;
        }
        livro(contatos, cartoes);
        linha("Radicale, first sync",
              sincronizar(contatos, {servidor.livro(), QString::fromUtf8(Radicale::USUARIO),
                                     QString::fromUtf8(Radicale::SENHA)}));
        QFile::remove(EstadoSincronizacao::caminhoAoLado(contatos));
    }

    // The fake Google in a thread of its own, so that its work is not
    // counted as the engine's.
    std::promise<GoogleFalso *> pronto;
    QThread *fio = QThread::create([&pronto, atraso] {
        GoogleFalso g;
        g.atrasoPut = atraso;
        pronto.set_value(&g);
        QEventLoop().exec();
    });
    fio->start();
    GoogleFalso *google = pronto.get_future().get();
    google->ambiente();
    QByteArray renovacao, raiz;
    QMetaObject::invokeMethod(
        google,
        [&] {
            renovacao = google->renovacaoDireta();
            raiz = google->raiz();
        },
        Qt::BlockingQueuedConnection);
    livro(contatos, cartoes);
    auto acesso =
        std::make_shared<AcessoGoogle>(ConfiguracaoGoogle::padrao(), QString::fromUtf8(renovacao));
    const Sincronizador::Conta conta(QUrl::fromEncoded(raiz + "/.well-known/carddav"),
                                     u"ana.teste@gmail.com"_qs, {}, Provedor::Tipo::Google, acesso);
    const QByteArray nome = QByteArray::number(atraso) + " ms per PUT";
    linha(("Google fake, " + nome + ", first sync").constData(), sincronizar(contatos, conta));
    linha(("Google fake, " + nome + ", nothing changed").constData(), sincronizar(contatos, conta));
    std::_Exit(0);
}

// The accounts where phones keep their contacts: a Google account signed in
// from the browser, against a fake Google with Google's quirks, from the
// real window and from the sync alone; and iCloud's redirect to its
// partition host, against Radicale.
#include "caminhos.h"
#include "dialogs/kv_sincroniza.h"
#include "google_falso.h"
#include "gui_helpers.h"
#include "operations/conta_sincronizacao.h"
#include "partes.h"
#include "radicale.h"
#include "servidor_falso.h"
#include "store/formato_contatos.h"
#include "sync/cartao_vcard.h"
#include "sync/entrada_google.h"
#include "sync/estado_sincronizacao.h"
#include "sync/sincronizador.h"

#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;
using Falha = ResultadoSincronizacao::Falha;
Q_DECLARE_METATYPE(ResultadoSincronizacao)
Q_DECLARE_METATYPE(EntradaGoogle::Tokens)
Q_DECLARE_METATYPE(Provedor::Tipo)

namespace {

QByteArray cartao(const QByteArray &nome, const QByteArray &fone, const QByteArray &mais = {})
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:x\r\nFN:" + nome + "\r\nN:" + nome +
           ";;;;\r\nTEL;type=cell:" + fone + "\r\n" + mais + "END:VCARD\r\n";
}

// The user's browser: it follows the consent page back to the loopback and
// shows the page the program answers with.
QString navegar(const QUrl &url)
{
    QNetworkAccessManager rede;
    QNetworkRequest pedido(url);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *r = rede.get(pedido);
    QSignalSpy fim(r, &QNetworkReply::finished);
    if (!fim.wait(60'000))
        return u"(sem resposta)"_s;
    r->deleteLater();
    return QString::fromUtf8(r->readAll());
}

// Whether something listens on the port.
bool escutando(quint16 porta)
{
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, porta);
    return s.waitForConnected(5000);
}

} // namespace

class TestAccounts : public QObject {
    Q_OBJECT

    std::unique_ptr<GoogleFalso> m_google;
    QTemporaryDir m_pasta;

    QString contatos() const { return ArquivoContatos::caminhoNaPasta(m_pasta.path()); }

    QStringList aqui(const QString &caminho = {}) const
    {
        QStringList out;
        for (const ContactRecord &r :
             FormatoContatos::lerRegistros(Teste::ler(caminho.isEmpty() ? contatos() : caminho)))
            out.append(r.Nome + u'|' + r.Telefone);
        out.sort();
        return out;
    }

    static QStringList registros(const QList<QByteArray> &cartoes)
    {
        QStringList out;
        for (const QByteArray &b : cartoes) {
            const auto c = CartaoVCard::ler(b);
            out.append(c ? c->registro().Nome + u'|' + c->registro().Telefone : u"?"_s);
        }
        out.sort();
        return out;
    }
    QStringList la() const { return registros(m_google->cartoes.values()); }

    // A sync of the test's file with the fake Google, signed in already.
    ResultadoSincronizacao sincronizar(const std::shared_ptr<AcessoGoogle> &acesso,
                                       const std::function<void()> &aoEnviar = {})
    {
        Sincronizador s(contatos());
        s.setLocale(Teste::ptBR());
        if (aoEnviar)
            connect(&s, &Sincronizador::enviando, aoEnviar);
        QSignalSpy fim(&s, &Sincronizador::terminou);
        s.sincronizar({QUrl::fromEncoded(m_google->raiz() + "/.well-known/carddav"),
                       QString::fromUtf8(m_google->email),
                       {},
                       Provedor::Tipo::Google,
                       acesso});
        if (fim.isEmpty() && !fim.wait(60'000))
            return {};
        return fim.first().first().value<ResultadoSincronizacao>();
    }

    // Signed in as the browser would, straight from the sign-in.
    std::shared_ptr<AcessoGoogle> entrar()
    {
        EntradaGoogle e(ConfiguracaoGoogle::padrao());
        QSignalSpy entrou(&e, &EntradaGoogle::entrou);
        connect(&e, &EntradaGoogle::abrir, this, [](const QUrl &u) { navegar(u); });
        e.iniciar();
        if (entrou.isEmpty() && !entrou.wait(30'000))
            return {};
        const auto t = entrou.first().first().value<EntradaGoogle::Tokens>();
        auto a = std::make_shared<AcessoGoogle>(ConfiguracaoGoogle::padrao(), t.renovacao);
        a->usar(t.acesso, t.segundos);
        return a;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<ResultadoSincronizacao>();
        qRegisterMetaType<EntradaGoogle::Tokens>();
    }

    void init()
    {
        m_google = std::make_unique<GoogleFalso>();
        m_google->ambiente();
        QFile::remove(contatos());
        QFile::remove(EstadoSincronizacao::caminhoAoLado(contatos()));
    }

    // Through the real window: " Entrar com o Google ", the browser allows,
    // the first sync goes both ways; the refresh token is in the keychain and
    // nowhere else; a second sync sends nothing though Google rewrote every
    // card; "Desconectar" revokes the token and empties the keychain.
    void entrarPeloDialogo()
    {
        m_google->por(m_google->livro() + "c1", cartao("Bia", "2222"));
        m_google->por(m_google->livro() + "c2", cartao("Caio", "3333", "X-PHONETIC:k\r\n"));
        // Enough to send that the sync tells its progress.
        QStringList linhas{Teste::linha(u"Ana"_s, u"1111"_s), Teste::linha(u"Davi"_s, u"4444"_s)};
        QStringList todos{u"Ana|1111"_s, u"Bia|2222"_s, u"Caio|3333"_s, u"Davi|4444"_s};
        for (char c = 'A'; c < 'A' + ControleSincronizacao::ANDAMENTO_MINIMO; ++c) {
            linhas.append(Teste::linha(u"Ester "_s + QLatin1Char(c), u"5555"_s));
            todos.append(u"Ester "_s + QLatin1Char(c) + u"|5555"_s);
        }
        todos.sort();
        const QByteArray conteudo = Teste::arquivo(linhas);
        // On a real display, the system's own opener: curl, first in PATH
        // as xdg-open, is the browser. Offscreen, the test is.
        const bool sistema = qgetenv("MARVESSA_NAVEGADOR") == "sistema";
        QTemporaryDir bin;
        const QString arquivoPagina = bin.filePath(u"pagina.html"_s);
        const QByteArray path = qgetenv("PATH");
        const auto volta = qScopeGuard([path] { qputenv("PATH", path); });
        if (sistema) {
            const QString abridor = bin.filePath(u"xdg-open"_s);
            Teste::gravar(abridor,
                          "#!/bin/sh\ncurl -sL \"$1\" > '" + arquivoPagina.toUtf8() + "'\n");
            QFile::setPermissions(abridor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("PATH", bin.path().toUtf8() + ':' + path);
        }
        Teste::Principal p(&conteudo, false);
        p.abridorReal = sistema;
        p.senhas = std::make_shared<QHash<QString, QString>>();
        p.abrir();
        p.janela->sincronizacao().controle().setEsperas(100, 60'000);
        p.janela->show();
        QString pagina, conta;
        bool apertado = false;
        Teste::Passos<KV_Sincroniza> passos([&](KV_Sincroniza *d) {
            auto &s = p.janela->sincronizacao();
            if (!apertado) {
                if (d->escolhido() != KV_Sincroniza::Tipo::Google)
                    return false;
                d->lblEntrar_Click();
                apertado = true;
                return false;
            }
            if (!sistema && pagina.isEmpty() && !p.enderecos.isEmpty())
                pagina = navegar(p.enderecos.first());
            if (!s.conectado() || s.controle().pendente())
                return false;
            conta = d->findChild<QLabel *>(u"lblLivro"_s)->text() + u": "_s +
                    d->findChild<QLineEdit *>(u"txtLivro"_s)->text();
            d->lblNao_Click();
            return true;
        });
        p.janela->findChild<QAction *>(u"acaoSincronizacao"_s)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(passos.feito(), 60'000);
        if (sistema)
            pagina = QString::fromUtf8(Teste::ler(arquivoPagina));
        QVERIFY2(pagina.contains(u"Pronto!"_s), qPrintable(pagina));
        QCOMPARE(conta, u"Conta Google: ana.teste@gmail.com"_s);
        QTRY_COMPARE(la(), todos);
        QCOMPARE(aqui(p.caminho), todos);
        // Nothing the server named for itself was sent twice.
        QCOMPARE(m_google->cartoes.size(), todos.size());
        QVERIFY2(p.avisos.textos.contains(u"Enviando 1 de 12..."_s),
                 qPrintable(p.avisos.textos.join(u'/')));

        const QByteArray renovacao = m_google->renovacaoDada();
        QVERIFY(!renovacao.isEmpty());
        QCOMPARE(p.senhas->values(), QStringList{QString::fromUtf8(renovacao)});
        for (const QString &arquivo :
             {p.ini(), EstadoSincronizacao::caminhoAoLado(p.caminho), p.caminho})
            QVERIFY2(!Teste::ler(arquivo).contains(renovacao), qPrintable(arquivo));
        QVERIFY(!p.avisos.textos.join(u'\n').contains(QString::fromUtf8(renovacao)));

        // Started again: connected from the keychain; Google's rewrite of
        // every card is no change of the user's.
        const int puts = m_google->puts;
        p.janela.reset();
        p.abrir();
        p.janela->show();
        QTRY_VERIFY(p.janela->sincronizacao().conectado());
        auto &conta2 = p.janela->sincronizacao();
        QTRY_VERIFY(!conta2.controle().pendente());
        QSignalSpy fim(&conta2.controle(), &ControleSincronizacao::terminou);
        conta2.sincronizarAgora();
        QVERIFY(fim.wait(60'000));
        const auto segunda = fim.first().first().value<ResultadoSincronizacao>();
        QVERIFY(segunda.ok());
        QCOMPARE(segunda.naoLidos, 0);
        QCOMPARE(m_google->puts, puts);
        // The state knows each card by the name Google gave it.
        const auto estado = EstadoSincronizacao::ler(EstadoSincronizacao::caminhoAoLado(p.caminho));
        QStringList hrefs = estado.cartoes.keys(), servidor;
        for (const QByteArray &h : m_google->cartoes.keys())
            servidor.append(QString::fromUtf8(h));
        hrefs.sort();
        QCOMPARE(hrefs, servidor);
        QCOMPARE(aqui(p.caminho), todos);

        conta2.desconectar();
        QTRY_VERIFY(m_google->revogados.contains(renovacao));
        QVERIFY(p.senhas->isEmpty());
        QVERIFY(!QSettings(p.ini(), QSettings::IniFormat)
                     .childGroups()
                     .contains(ContaSincronizacao::SECAO));
    }

    // A sign-in that does not end well connects nothing and says why, in
    // the browser and in a notice; one never answered can be cancelled, its
    // port closed.
    void entradaSemFim_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("pagina");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("negada") << 0 << u"não foi permitido"_s
                                << u"O acesso aos contatos não foi permitido no Google!"_s;
        QTest::newRow("outro estado") << 1 << u"não veio desta entrada"_s
                                      << u"Uma resposta que não era desta entrada foi recusada!"_s;
        QTest::newRow("cancelada") << 2 << QString() << QString();
    }
    void entradaSemFim()
    {
        QFETCH(int, caso);
        QFETCH(QString, pagina);
        QFETCH(QString, aviso);
        m_google->negar = caso == 0;
        m_google->outroEstado = caso == 1 ? "forjado" : "";
        ContaSincronizacao conta(contatos(), [this] {
            return std::make_unique<QSettings>(m_pasta.filePath(u"c.ini"_s), QSettings::IniFormat);
        });
        QStringList avisos;
        connect(&conta, &ContaSincronizacao::aviso, this,
                [&](const QString &t) { avisos.append(t); });
        QUrl consentimento;
        connect(&conta, &ContaSincronizacao::abrir, this,
                [&](const QUrl &u) { consentimento = u; });
        conta.entrarGoogle();
        QVERIFY(conta.entrando());
        QVERIFY(!consentimento.isEmpty());
        const quint16 porta =
            QUrl(QUrlQuery(consentimento).queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded))
                .port();
        if (caso == 2) {
            conta.cancelarEntrada();
        } else {
            const QString vista = navegar(consentimento);
            QVERIFY2(vista.contains(pagina), qPrintable(vista));
        }
        QVERIFY(!conta.entrando());
        QVERIFY(!escutando(porta));
        QCOMPARE(avisos.join(u'/'), aviso);
        QVERIFY(!conta.conectado() && !conta.conectando());
        QCOMPARE(m_google->trocas, 0);
    }

    // Against Google's quirks, from the sync alone: an access token that
    // runs out mid-sync is renewed and nothing is lost; a refresh refused
    // asks to sign in again and changes nothing; a change made on the phone
    // while this sync was writing is merged, not overwritten, though Google
    // does not check If-Match.
    void googleNoMeio_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("token que expira") << 0;
        QTest::newRow("renovação recusada") << 1;
        QTest::newRow("mudado no telefone") << 2;
    }
    void googleNoMeio()
    {
        QFETCH(int, caso);
        QStringList linhas;
        for (int i = 0; i < 12; ++i) {
            const QByteArray n = "Nome" + QByteArray::number(10 + i);
            m_google->por(m_google->livro() + "s" + QByteArray::number(i),
                          cartao(n, "1" + n.right(2)));
            linhas.append(Teste::linha(u"Aqui"_s + QString::number(10 + i), u"55"_s));
        }
        Teste::gravar(contatos(), Teste::arquivo(linhas));
        auto acesso = entrar();
        QVERIFY(acesso);
        QVERIFY(sincronizar(acesso).ok());
        QCOMPARE(m_google->cartoes.size(), 24);
        const QStringList antesLa = la(), antesAqui = aqui();
        if (caso == 0) {
            m_google->usosPorToken = 5;
            acesso->esquecer();
        }
        if (caso == 1) {
            m_google->revogados.insert(m_google->renovacaoDada());
            acesso->esquecer();
        }
        // A change here to every card, so that the sync writes each.
        QStringList mudadas;
        for (const QString &c : antesAqui)
            mudadas.append(Teste::linha(c.section(u'|', 0, 0),
                                        c.startsWith(u"Aqui"_s) ? u"66"_s : c.section(u'|', 1)));
        const QByteArray texto = Teste::arquivo(mudadas);
        Teste::gravar(contatos(), texto);
        QByteArray tocado;
        const auto r = sincronizar(acesso, [&] {
            if (caso != 2)
                return;
            // The phone changes Nome10's telephone meanwhile.
            for (auto it = m_google->cartoes.begin(); it != m_google->cartoes.end(); ++it) {
                if (it.value().contains("FN:Aqui10")) {
                    tocado = it.key();
                    m_google->por(it.key(), cartao("Aqui10", "9999"));
                }
            }
        });
        if (caso == 1) {
            QCOMPARE(r.falha, Falha::Entrar);
            QCOMPARE(la(), antesLa);
            QCOMPARE(Teste::ler(contatos()), texto);
            return;
        }
        QVERIFY2(r.ok(), qPrintable(ControleSincronizacao::texto(r)));
        if (caso == 0)
            QVERIFY(m_google->renovacoes > 3);
        QStringList esperado = antesAqui;
        esperado.replaceInStrings(u"|55"_s, u"|66"_s);
        if (caso == 2) {
            QVERIFY(!tocado.isEmpty());
            // The phone's change was not overwritten: it came here, or
            // stands beside this one's.
            QVERIFY(la().join(u',').contains(u"Aqui10|9999"_s) ||
                    aqui().join(u',').contains(u"Aqui10|9999"_s));
        } else {
            QCOMPARE(aqui(), esperado);
            QCOMPARE(la(), esperado);
        }
        QCOMPARE(m_google->cartoes.size(), 24);
    }

    // A first sync cut short while its writes are under way (the program
    // killed), then run again: each contact once on each side, though Google
    // stored the cards it had received under names of its own.
    void cortadaNoMeio()
    {
        QStringList linhas, todos;
        for (int i = 0; i < 30; ++i) {
            linhas.append(Teste::linha(u"Pessoa %1"_s.arg(i + 10), u"1%1"_s.arg(i + 10)));
            todos.append(u"Pessoa %1|1%1"_s.arg(i + 10));
        }
        todos.sort();
        Teste::gravar(contatos(), Teste::arquivo(linhas));
        auto acesso = entrar();
        QVERIFY(acesso);
        {
            auto s = std::make_unique<Sincronizador>(contatos());
            s->setLocale(Teste::ptBR());
            QEventLoop loop;
            connect(s.get(), &Sincronizador::progresso, &loop, [&](int feitas) {
                if (feitas == 10)
                    loop.quit();
            });
            s->sincronizar({QUrl::fromEncoded(m_google->raiz() + "/.well-known/carddav"),
                            QString::fromUtf8(m_google->email),
                            {},
                            Provedor::Tipo::Google,
                            acesso});
            loop.exec();
            // Killed: what it sent meanwhile the server has; what it did not
            // note, the next sync finds.
        }
        QVERIFY(m_google->puts >= 10);
        const auto r = sincronizar(acesso);
        QVERIFY2(r.ok(), qPrintable(ControleSincronizacao::texto(r)));
        QCOMPARE(la(), todos);
        QCOMPARE(aqui(), todos);
        QVERIFY(sincronizar(acesso).ok());
        QCOMPARE(la(), todos);
        QCOMPARE(aqui(), todos);
    }

    // The program killed during a first sync's writes to Google, several
    // times, then a whole sync: each contact once on each side.
    void morteNoGoogle()
    {
        QStringList linhas, todos;
        for (int i = 0; i < 40; ++i) {
            linhas.append(Teste::linha(u"Pessoa %1"_s.arg(i + 10), u"1%1"_s.arg(i + 10)));
            todos.append(u"Pessoa %1|1%1"_s.arg(i + 10));
        }
        todos.sort();
        Teste::gravar(contatos(), Teste::arquivo(linhas));
        m_google->atrasoPut = 20;
        const QString renovacao = QString::fromUtf8(m_google->renovacaoDireta());
        for (int morrer : {3, 7, 2}) {
            QProcess p;
            QSignalSpy fim(&p, &QProcess::finished);
            p.start(Teste::aoLado(MARVESSA_SINCRONIZADOR),
                    {contatos(), QString::fromUtf8(m_google->raiz() + "/.well-known/carddav"),
                     QString::fromUtf8(m_google->email), QString(), u"google="_s + renovacao,
                     u"morrer=%1"_s.arg(morrer)});
            // The fake answers in this process: waited for with the loop
            // running.
            QVERIFY(fim.wait(60'000));
            QCOMPARE(p.exitCode(), 9);
        }
        auto acesso = std::make_shared<AcessoGoogle>(ConfiguracaoGoogle::padrao(), renovacao);
        const auto r = sincronizar(acesso);
        QVERIFY2(r.ok(), qPrintable(ControleSincronizacao::texto(r)));
        QCOMPARE(la(), todos);
        QCOMPARE(aqui(), todos);
    }

    // iCloud sends the client to a partition host: followed with the
    // credentials for the iCloud choice only; under "Outro servidor" a
    // redirect to another host is still refused.
    void icloud_data()
    {
        QTest::addColumn<Provedor::Tipo>("tipo");
        QTest::addColumn<bool>("segue");
        QTest::newRow("iCloud") << Provedor::Tipo::ICloud << true;
        QTest::newRow("outro servidor") << Provedor::Tipo::CardDav << false;
    }
    void icloud()
    {
        QFETCH(Provedor::Tipo, tipo);
        QFETCH(bool, segue);
        Radicale radicale;
        if (!Radicale::disponivel())
            QFAIL("radicale is not installed (scripts/deps.sh test)");
        QVERIFY(radicale.iniciar() && radicale.limpar());
        QVERIFY(radicale.put(u"bia.vcf"_s, cartao("Bia", "2222")).status < 300);
        // contacts.icloud.com, as 127.0.0.1; the partition, as localhost.
        QUrl particao = radicale.livro();
        particao.setHost(u"localhost"_s);
        QByteArrayList credenciais;
        ServidorFalso entrada([&](const ServidorFalso::Pedido &p) {
            credenciais.append(p.cabecalhos.contains("Authorization") ? "sim" : "não");
            return ServidorFalso::resposta(301, {}, "Location: " + particao.toEncoded() + "\r\n");
        });
        Teste::gravar(contatos(), Teste::arquivo({Teste::linha(u"Ana"_s, u"1111"_s)}));
        Sincronizador s(contatos());
        s.setLocale(Teste::ptBR());
        QSignalSpy fim(&s, &Sincronizador::terminou);
        s.sincronizar({QUrl(u"http://127.0.0.1:%1/"_s.arg(entrada.serverPort())),
                       QString::fromUtf8(Radicale::USUARIO), QString::fromUtf8(Radicale::SENHA),
                       tipo});
        QVERIFY(fim.wait(60'000));
        const auto r = fim.first().first().value<ResultadoSincronizacao>();
        QCOMPARE(r.ok(), segue);
        if (segue) {
            QCOMPARE(registros(radicale.cartoes().values()),
                     (QStringList{u"Ana|1111"_s, u"Bia|2222"_s}));
            QCOMPARE(aqui(), (QStringList{u"Ana|1111"_s, u"Bia|2222"_s}));
        } else {
            QCOMPARE(r.falha, Falha::Servidor);
            QCOMPARE(radicale.cartoes().size(), 1);
        }
        radicale.parar();
    }
};

MARVESSA_TEST_MAIN(TestAccounts, QApplication)
#include "test_accounts.moc"

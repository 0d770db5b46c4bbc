/*
 * Serves each connection by gathering bytes until a whole request is there; responder then sends
 * the OAuth paths to consentir and tokenPedido, and every other path to dav. consentir files the
 * PKCE challenge and redirect under the code it issues, and tokenPedido takes that entry once.
 * Access tokens live in m_acessos with a request budget that dav spends. Each PUT or DELETE raises
 * versao and stamps the path in versoes. The ETags, the ctag and the sync token all come from
 * these numbers, so a sync-collection from an older token lists the paths touched since.
 */
#pragma once

// Google as this program meets it, on loopback, with each quirk its
// documentation and other clients report: the consent page (which answers
// at once, as a user who allows or denies), the token endpoint (checks the
// code, the PKCE verifier, the redirect and the client; short-lived access
// tokens; refresh; revocation), and a CardDAV book whose well-known address
// answers 301 to the book, whose principal answers 404, whose
// sync-collection wants Depth 1 and a token and gives no card data, which
// stores a new card under a name of its own (201, Location, its UID
// replaced), refuses a card without N or not 3.0, does not check If-Match,
// rewrites every card it stores, and wants a Bearer token (a 401 with a
// JSON body and a Basic challenge otherwise). Runs in the event loop of the
// thread that makes it; atrasoPut delays each PUT's answer without holding
// that loop.

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

class GoogleFalso : public QTcpServer {
public:
    inline static const QByteArray CLIENTE = "cliente-teste.apps.googleusercontent.com";
    inline static const QByteArray SEGREDO = "segredo-teste";

    QByteArray email = "ana.teste@gmail.com";
    bool negar = false;                   // the user denies access in the browser
    QByteArray outroEstado;               // the browser comes back with this state instead
    int usosPorToken = 1000;              // requests an access token is good for
    int atrasoPut = 0;                    // ms before each PUT is answered
    bool etagNoPut = false;               // Google's PUT answer may carry no ETag
    QSet<QByteArray> revogados;           // refresh and access tokens revoked
    // Holds the form reescrito produced, not the bytes the client sent.
    QMap<QByteArray, QByteArray> cartoes; // by path
    // Entries stay after a DELETE, so a later sync-collection can report the path as gone.
    QMap<QByteArray, int> versoes;        // the change that last touched a path
    int versao = 0;
    int puts = 0, pedidosDav = 0, renovacoes = 0, trocas = 0;
    QList<QByteArray> log; // every request line, for what must never appear

    GoogleFalso()
    {
        // The port is left to the system; raiz() reads it back with serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // Drains every waiting connection, since one signal may stand for several.
            while (QTcpSocket *s = nextPendingConnection())
                atender(s);
        });
    }

    QByteArray raiz() const { return "http://127.0.0.1:" + QByteArray::number(serverPort()); }
    // Built from email on each call, so changing email moves the book and the principal path.
    QByteArray livro() const { return "/carddav/v1/principals/" + email + "/lists/default/"; }
    // The environment the program reads Google's endpoints from.
    void ambiente() const
    {
        // Sets the variables for the whole process, so every thread reading them sees this server.
        qputenv("MARVESSA_GOOGLE_CLIENT_ID", CLIENTE);
        qputenv("MARVESSA_GOOGLE_CLIENT_SECRET", SEGREDO);
        qputenv("MARVESSA_GOOGLE_AUTH_URL", raiz() + "/o/oauth2/v2/auth");
        qputenv("MARVESSA_GOOGLE_TOKEN_URL", raiz() + "/token");
        qputenv("MARVESSA_GOOGLE_REVOKE_URL", raiz() + "/revoke");
        qputenv("MARVESSA_GOOGLE_CARDDAV_URL", raiz() + "/.well-known/carddav");
    }

    void por(const QByteArray &caminho, const QByteArray &c)
    {
        // The UID becomes the last path segment: a card stored at ".../c1001" gets UID c1001.
        cartoes[caminho] = reescrito(c, caminho.mid(caminho.lastIndexOf('/') + 1));
        versoes[caminho] = ++versao;
    }
    QByteArray etag(const QByteArray &h) const
    {
        // Made from the path's version: version 7 gives "g7" in quotes, and an unknown path gives
        // version 0.
        return "\"g" + QByteArray::number(versoes.value(h)) + '"';
    }
    QByteArray renovacaoDada() const { return m_renovacao; }
    // A refresh token as a sign-in would have given, without the browser.
    QByteArray renovacaoDireta()
    {
        // Replaces m_renovacao, so the refresh grant accepts only this token from now on.
        m_renovacao = "1//direta";
        return m_renovacao;
    }

private:
    struct Pedido {
        QByteArray metodo, caminho, corpo, cabecalhos;
        // Case-insensitive prefix match per line; trimmed() also drops the line's trailing CR. The
        // first match wins, and an absent header gives empty.
        QByteArray cabecalho(const QByteArray &nome) const
        {
            for (const QByteArray &l : cabecalhos.split('\n')) {
                if (l.toLower().startsWith(nome.toLower() + ':'))
                    return l.mid(nome.size() + 1).trimmed();
            }
            return {};
        }
    };

    static QByteArray resposta(int status, const QByteArray &corpo, const QByteArray &cab = {})
    {
        // The reason phrase is fixed. Each header in cab must end in CRLF, because only the blank
        // line is added here.
        return "HTTP/1.1 " + QByteArray::number(status) +
               " X\r\nContent-Length: " + QByteArray::number(corpo.size()) + "\r\n" + cab + "\r\n" +
               corpo;
    }
    static QByteArray json(int status, const QJsonObject &o)
    {
        return resposta(status, QJsonDocument(o).toJson(QJsonDocument::Compact),
                        "Content-Type: application/json\r\n");
    }
    // The sync-token element is written only when a token is given, which only the sync-collection
    // answer does.
    static QByteArray com207(const QByteArray &respostas, const QByteArray &token = {})
    {
        return resposta(
            207,
            R"(<?xml version="1.0"?><d:multistatus xmlns:d="DAV:" )"
            R"(xmlns:c="urn:ietf:params:xml:ns:carddav" )"
            R"(xmlns:cs="http://calendarserver.org/ns/">)" +
                respostas +
                (token.isEmpty() ? QByteArray() : "<d:sync-token>" + token + "</d:sync-token>") +
                "</d:multistatus>",
            "Content-Type: application/xml; charset=UTF-8\r\n");
    }
    static QByteArray item(const QByteArray &href, const QByteArray &prop)
    {
        return "<d:response><d:href>" + href + "</d:href><d:propstat><d:prop>" + prop +
               "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
    }
    static QByteArray escapado(QByteArray b)
    {
        // The ampersand is replaced first, so the entities added after it are not escaped again.
        return b.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    }
    // The number after the prefix is versao itself; the sync-collection branch reads it back from
    // the same offset.
    QByteArray token() const { return "https://g/sync/" + QByteArray::number(versao); }

    // What Google does to every card it stores: its own UID, a REV, its own
    // PRODID, X- properties dropped, TYPE parameters in capitals.
    static QByteArray reescrito(const QByteArray &c, const QByteArray &uid)
    {
        QByteArray out =
            "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Google Inc//Google Contacts//EN\r\n";
        QByteArray desdobrado = c;
        // Folded continuation lines are joined before the split, so each property is one line.
        desdobrado.replace("\r\n ", "").replace("\n ", "");
        for (QByteArray l : desdobrado.split('\n')) {
            l = l.trimmed();
            // The name is everything before the first colon, parameters included, in capitals for
            // the comparisons.
            const QByteArray nome = l.left(l.indexOf(':')).toUpper();
            if (l.isEmpty() || nome.startsWith("X-") || nome == "BEGIN" || nome == "END" ||
                nome == "VERSION" || nome == "PRODID" || nome == "UID" || nome == "REV")
                continue;
            // Only the part before the colon is raised: "tel;type=cell:+55 1" becomes
            // "TEL;TYPE=CELL:+55 1", the value untouched.
            if (nome.contains("TYPE="))
                l = l.left(l.indexOf(':')).toUpper() + l.mid(l.indexOf(':'));
            out += l + "\r\n";
        }
        // The dropped UID and REV come back at the end, the REV always the same.
        return out + "UID:" + uid + "\r\nREV:2026-12-11T00:00:00Z\r\nEND:VCARD\r\n";
    }

    void atender(QTcpSocket *s)
    {
        // One buffer per socket, carried across readyRead calls and freed when the socket
        // disconnects.
        auto *buffer = new QByteArray;
        connect(s, &QTcpSocket::disconnected, s, [s, buffer] {
            delete buffer;
            s->deleteLater();
        });
        connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            *buffer += s->readAll();
            while (true) {
                // Loops so that several requests in one read are each answered; it returns to wait
                // when a request is not whole.
                const qsizetype fim = buffer->indexOf("\r\n\r\n");
                if (fim < 0)
                    return;
                Pedido p;
                p.cabecalhos = buffer->left(fim);
                // With no Content-Length the empty value converts to 0, so the request is taken as
                // having no body.
                const qsizetype tamanho = p.cabecalho("Content-Length").toLongLong();
                if (buffer->size() < fim + 4 + tamanho)
                    return;
                const QList<QByteArray> inicio =
                    p.cabecalhos.left(p.cabecalhos.indexOf('\r')).split(' ');
                p.metodo = inicio.value(0);
                p.caminho = inicio.value(1);
                p.corpo = buffer->mid(fim + 4, tamanho);
                // Only the request just parsed is consumed; anything after it stays for the next
                // turn of the loop.
                buffer->remove(0, fim + 4 + tamanho);
                log.append(p.metodo + ' ' + p.caminho + '\n' + p.cabecalhos + '\n' + p.corpo);
                const QByteArray r = responder(p);
                // The socket is the timer's context, so a delayed answer is dropped if the socket
                // is destroyed first; the event loop keeps running meanwhile.
                if (p.metodo == "PUT" && atrasoPut > 0)
                    QTimer::singleShot(atrasoPut, s, [s, r] { s->write(r); });
                else
                    s->write(r);
            }
        });
    }

    QByteArray responder(const Pedido &p)
    {
        // Routing looks at the path alone; the query is read only by consentir.
        const QUrl url = QUrl::fromEncoded(p.caminho);
        const QString caminho = url.path();
        if (p.metodo == "GET" && caminho == u"/o/oauth2/v2/auth")
            return consentir(QUrlQuery(url));
        if (p.metodo == "POST" && caminho == u"/token")
            return tokenPedido(QUrlQuery(QString::fromUtf8(p.corpo)));
        if (p.metodo == "POST" && caminho == u"/revoke") {
            const QByteArray t =
                QUrlQuery(QString::fromUtf8(p.corpo)).queryItemValue(u"token"_qs).toUtf8();
            revogados.insert(t);
            // Revoking a refresh token also revokes every access token issued from it.
            for (auto it = m_acessos.begin(); it != m_acessos.end(); ++it) {
                if (it.value().renovacao == t)
                    revogados.insert(it.key());
            }
            return resposta(200, {});
        }
        if (p.metodo == "GET" && caminho == u"/_nomes") {
            // For a test outside this process: every card's FN, a line each.
            QByteArray nomes;
            for (const QByteArray &c : std::as_const(cartoes)) {
                // Takes the text from "FN:" to the next CR in each card.
                const qsizetype i = c.indexOf("\nFN:");
                nomes += c.mid(i + 4, c.indexOf('\r', i) - i - 4) + '\n';
            }
            return resposta(200, nomes);
        }
        return dav(p);
    }

    QByteArray consentir(const QUrlQuery &q)
    {
        QUrl volta(q.queryItemValue(u"redirect_uri"_qs, QUrl::FullyDecoded));
        QUrlQuery r;
        // outroEstado replaces the echoed state, for a client that must reject the mismatch.
        const QString estado = outroEstado.isEmpty()
                                   ? q.queryItemValue(u"state"_qs, QUrl::FullyDecoded)
                                   : QString::fromUtf8(outroEstado);
        // Any one of these gives access_denied in the redirect; the state is still sent back.
        if (negar || q.queryItemValue(u"client_id"_qs) != QString::fromUtf8(CLIENTE) ||
            q.queryItemValue(u"code_challenge_method"_qs) != u"S256" ||
            q.queryItemValue(u"response_type"_qs) != u"code") {
            r.addQueryItem(u"error"_qs, u"access_denied"_qs);
        } else {
            // A code with a slash, as Google's are, percent-encoded in the
            // redirect.
            const QByteArray codigo = "4/" + QByteArray::number(++m_codigos);
            m_desafios.insert(codigo, {q.queryItemValue(u"code_challenge"_qs).toUtf8(),
                                       volta.toString().toUtf8()});
            r.addQueryItem(u"code"_qs,
                           QString::fromUtf8(QUrl::toPercentEncoding(QString::fromUtf8(codigo))));
        }
        r.addQueryItem(u"state"_qs, QString::fromUtf8(QUrl::toPercentEncoding(estado)));
        volta.setQuery(r.query(QUrl::FullyEncoded), QUrl::StrictMode);
        return resposta(302, {}, "Location: " + volta.toEncoded() + "\r\n");
    }

    QByteArray tokenPedido(const QUrlQuery &f)
    {
        const auto v = [&](const char *n) {
            return f.queryItemValue(QString::fromLatin1(n), QUrl::FullyDecoded).toUtf8();
        };
        // Client credentials are checked before the grant type.
        if (v("client_id") != CLIENTE || v("client_secret") != SEGREDO)
            return json(401, {{u"error"_qs, u"invalid_client"_qs}});
        const QByteArray grant = v("grant_type");
        if (grant == "authorization_code") {
            // take removes the entry, so a code works once; an unknown code leaves an empty
            // challenge and fails below.
            const auto d = m_desafios.take(v("code"));
            const QByteArray desafio =
                QCryptographicHash::hash(v("code_verifier"), QCryptographicHash::Sha256)
                    .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
            // The verifier's SHA-256 in unpadded base64url must equal the stored challenge, and
            // the redirect must match the one sent to consent.
            if (d.desafio.isEmpty() || d.desafio != desafio || d.volta != v("redirect_uri"))
                return json(400, {{u"error"_qs, u"invalid_grant"_qs}});
            ++trocas;
            // Each exchange issues a new refresh token and makes it the only one the refresh grant
            // accepts.
            m_renovacao = "1//r" + QByteArray::number(trocas);
            QJsonObject o = acesso(m_renovacao);
            o.insert(u"refresh_token"_qs, QString::fromUtf8(m_renovacao));
            const QByteArray carga =
                QJsonDocument(QJsonObject{{u"email"_qs, QString::fromUtf8(email)}})
                    .toJson(QJsonDocument::Compact)
                    .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
            // Only the middle segment carries content: base64url JSON holding the email. The first
            // segment is fixed and the last is a placeholder.
            o.insert(u"id_token"_qs, QString::fromUtf8("eyJhbGciOiJSUzI1NiJ9." + carga + ".x"));
            return json(200, o);
        }
        if (grant == "refresh_token") {
            const QByteArray r = v("refresh_token");
            // Refresh fails with invalid_grant for an empty, older or revoked token.
            if (r.isEmpty() || r != m_renovacao || revogados.contains(r))
                return json(400, {{u"error"_qs, u"invalid_grant"_qs}});
            ++renovacoes;
            return json(200, acesso(r));
        }
        return json(400, {{u"error"_qs, u"unsupported_grant_type"_qs}});
    }

    QJsonObject acesso(const QByteArray &renovacao)
    {
        // Tokens are numbered; expires_in is advisory, since dav limits a token by its usos alone.
        const QByteArray a = "ya29.a" + QByteArray::number(++m_numeroAcesso);
        m_acessos.insert(a, {renovacao, usosPorToken});
        return {{u"access_token"_qs, QString::fromUtf8(a)},
                {u"expires_in"_qs, 3599},
                {u"token_type"_qs, u"Bearer"_qs},
                {u"scope"_qs, u"https://www.googleapis.com/auth/carddav"_qs}};
    }

    QByteArray dav(const Pedido &p)
    {
        ++pedidosDav;
        const QByteArray autorizacao = p.cabecalho("Authorization");
        // Only a Bearer header counts; Basic or none yields an empty key that m_acessos never
        // holds.
        const QByteArray a = autorizacao.startsWith("Bearer ") ? autorizacao.mid(7) : QByteArray();
        auto it = m_acessos.find(a);
        // An exhausted budget answers like a revoked token, which makes the client refresh; with
        // usosPorToken 2, the third request gets 401.
        if (it == m_acessos.end() || it->usos <= 0 || revogados.contains(a))
            return resposta(401,
                            R"({"error":{"code":401,"message":"Request had invalid authentication )"
                            R"(credentials.","status":"UNAUTHENTICATED"}})",
                            "Content-Type: application/json\r\n"
                            "WWW-Authenticate: Basic realm=\"Google\"\r\n");
        // Every authorized request spends one use, even a 404 or a redirect.
        --it->usos;
        const QByteArray livro = this->livro();
        const QByteArray caminho = QUrl::fromEncoded(p.caminho).path(QUrl::FullyEncoded).toUtf8();
        const QByteArray depth = p.cabecalho("Depth");
        // Comes after the authorization check, so even OPTIONS spends a use.
        if (p.metodo == "OPTIONS")
            return resposta(404, {});
        // The well-known address also needs a Bearer token before it redirects.
        if (caminho == "/.well-known/carddav")
            return resposta(301, {}, "Location: " + livro + "\r\n");
        if (caminho != livro && !caminho.startsWith(livro))
            return resposta(404, {});
        // Depth 0 or no Depth gives the book's own properties: ctag and sync token from versao,
        // and a display name.
        if (p.metodo == "PROPFIND" && caminho == livro && depth != "1")
            return com207(item(
                livro, "<cs:getctag>" + QByteArray::number(versao) + "</cs:getctag><d:sync-token>" +
                           token() + "</d:sync-token><d:displayname>Contatos</d:displayname>"));
        // Depth 1 lists hrefs with ETags only, no card data.
        if (p.metodo == "PROPFIND" && caminho == livro) {
            QByteArray r;
            for (auto c = cartoes.begin(); c != cartoes.end(); ++c)
                r += item(c.key(), "<d:getetag>" + etag(c.key()) + "</d:getetag>");
            return com207(r);
        }
        if (p.metodo == "REPORT" && p.corpo.contains("sync-collection")) {
            const qsizetype i = p.corpo.indexOf("sync-token>");
            // The token is the text between "sync-token>" and the next "<".
            const QByteArray t =
                i < 0 ? QByteArray() : p.corpo.mid(i + 11, p.corpo.indexOf('<', i) - i - 11);
            if (depth != "1" || t.isEmpty() || !t.startsWith("https://g/sync/"))
                return resposta(400, "Bad Request");
            // Skips the 15-character prefix: with versao 3 and token ".../sync/1", the paths
            // stamped 2 and 3 are listed.
            const int desde = t.mid(15).toInt();
            QByteArray r;
            for (auto v = versoes.begin(); v != versoes.end(); ++v) {
                if (v.value() <= desde)
                    continue;
                // A path deleted since the token comes back as 404, with no ETag.
                r += cartoes.contains(v.key())
                         ? item(v.key(), "<d:getetag>" + etag(v.key()) + "</d:getetag>")
                         : "<d:response><d:href>" + v.key() +
                               "</d:href><d:status>HTTP/1.1 404 Not Found</d:status></d:response>";
            }
            return com207(r, token());
        }
        if (p.metodo == "REPORT") {
            QByteArray r;
            // Splits on "<": an opening href tag leaves "d:href>/path", and the closing tag starts
            // with "/" and is skipped.
            for (const QByteArray &h : p.corpo.split('<')) {
                const qsizetype f = h.indexOf('>');
                if (!h.contains("href>") || h.startsWith('/'))
                    continue;
                const QByteArray href = h.mid(f + 1);
                r += cartoes.contains(href)
                         ? item(href, "<d:getetag>" + etag(href) + "</d:getetag><c:address-data>" +
                                          escapado(cartoes[href]) + "</c:address-data>")
                         : "<d:response><d:href>" + href +
                               "</d:href><d:status>HTTP/1.1 404 Not Found</d:status></d:response>";
            }
            return com207(r);
        }
        if (p.metodo == "GET") {
            if (!cartoes.contains(caminho))
                return resposta(404, {});
            return resposta(200, cartoes[caminho], "ETag: " + etag(caminho) + "\r\n");
        }
        if (p.metodo == "PUT") {
            ++puts;
            // A card without VERSION:3.0 or an N line gets a JSON 400, and nothing is stored.
            if (!p.corpo.contains("VERSION:3.0") || !p.corpo.contains("\nN:"))
                return json(400, {{u"error"_qs, u"INVALID_ARGUMENT"_qs}});
            QByteArray destino = caminho;
            const bool novo = !cartoes.contains(caminho);
            // A PUT to an unknown path is a new card; the first is stored at the book's "c1001".
            if (novo) {
                // Google names it; the client's name is not kept.
                destino = livro + "c" + QByteArray::number(1000 + ++m_nomes);
            }
            // If-Match is not checked.
            por(destino, p.corpo);
            // The Location is absolute for a new card; an update answers 204 with no Location.
            QByteArray cab = novo ? "Location: " + raiz() + destino + "\r\n" : QByteArray();
            if (etagNoPut)
                cab += "ETag: " + etag(destino) + "\r\n";
            return resposta(novo ? 201 : 204, {}, cab);
        }
        if (p.metodo == "DELETE") {
            // Deleting an absent path gives 404; otherwise the path gets a new version so
            // sync-collection reports it.
            if (!cartoes.remove(caminho))
                return resposta(404, {});
            versoes[caminho] = ++versao;
            return resposta(204, {});
        }
        // Any other method inside the book gets 400.
        return resposta(400, {});
    }

    struct Desafio {
        QByteArray desafio, volta;
    };
    struct Acesso {
        QByteArray renovacao;
        int usos = 0;
    };
    QMap<QByteArray, Desafio> m_desafios;
    QMap<QByteArray, Acesso> m_acessos;
    QByteArray m_renovacao;
    int m_codigos = 0, m_numeroAcesso = 0, m_nomes = 0;
};

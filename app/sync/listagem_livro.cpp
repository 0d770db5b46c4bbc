/*
 * Turns a CardDAV server's multistatus answers about one address book into hrefs, ETags and card
 * bytes. Every href goes through membro, so a response naming anything other than a card directly
 * inside the book's path, on the same host and port, is dropped. mudancas and acrescentar build
 * the changes of a sync-collection listing page by page, with later pages overriding earlier ones.
 * etags reads a Depth 1 PROPFIND, cartoes a multiget limited to the hrefs asked for, and the
 * static helpers read the book's own tag, its token and whether the server cut the listing short.
 */
#include "sync/listagem_livro.h"

#include <algorithm>

namespace {

// A card as the server's XML gave it: line ends the XML turned into LF alone
// go back to CR LF, as vCard has them.
QByteArray bytesDoCartao(const QString &texto)
{
    QByteArray b = texto.toUtf8();
    // Converted only when the text has no CR at all, so "A\nB" becomes "A\r\nB" while text that
    // already has CR LF is not doubled into CR CR LF.
    if (!b.contains('\r'))
        b.replace('\n', "\r\n");
    return b;
}

// Trimmed so that whitespace from XML indentation does not make two equal ETags differ; quotes are
// kept as the server sent them.
QByteArray etag(const Multistatus::Propriedade &p)
{
    return p.texto.trimmed().toUtf8();
}

} // namespace

std::optional<QString> ListagemLivro::membro(const QString &href, const QUrl &base) const
{
    // A relative href is resolved against onde, the URL the answer came from.
    const QUrl u = base.resolved(QUrl(href));
    if (u.host().compare(m_colecao.host(), Qt::CaseInsensitive) != 0 ||
        u.port() != m_colecao.port())
        return std::nullopt;
    // With the book at "/ab/", "/ab/x.vcf" passes, "/ab/" itself fails on equal size, and
    // "/ab/sub/x.vcf" fails on the '/' after the prefix.
    QString pasta = m_colecao.path(QUrl::FullyEncoded);
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    const QString caminho = u.path(QUrl::FullyEncoded);
    if (!caminho.startsWith(pasta) || caminho.size() == pasta.size() ||
        caminho.indexOf(u'/', pasta.size()) >= 0)
        return std::nullopt;
    return caminho;
}

void ListagemLivro::Mudancas::acrescentar(const Mudancas &seguintes)
{
    // A later page wins: a card removed here but listed as changed further on ends up changed, and
    // the other way round.
    for (const QString &h : seguintes.removidos) {
        etags.remove(h);
        removidos.insert(h);
    }
    for (auto it = seguintes.etags.begin(); it != seguintes.etags.end(); ++it) {
        removidos.remove(it.key());
        etags.insert(it.key(), it.value());
    }
}

ListagemLivro::Mudancas ListagemLivro::mudancas(const Multistatus::Leitura &m,
                                                const QUrl &onde) const
{
    Mudancas r;
    for (const auto &resp : m.respostas) {
        for (const QString &h : resp.hrefs) {
            const auto href = membro(h, onde);
            if (!href)
                continue;
            // In a sync-collection answer a member's 404 status means it was removed.
            if (resp.status == 404)
                r.removidos.insert(*href);
            else if (const auto *e = resp.propriedade(Multistatus::DAV, u"getetag"))
                r.etags.insert(*href, etag(*e));
        }
    }
    // A card the answer says both changed and gone is asked for: if it is
    // gone, that answer says so, and nothing is deleted on a contradiction.
    for (auto it = r.etags.cbegin(); it != r.etags.cend(); ++it)
        r.removidos.remove(it.key());
    return r;
}

QHash<QString, QByteArray> ListagemLivro::etags(const Multistatus::Leitura &m,
                                                const QUrl &onde) const
{
    QHash<QString, QByteArray> r;
    for (const auto &resp : m.respostas) {
        const auto *e = resp.propriedade(Multistatus::DAV, u"getetag");
        const auto *t = resp.propriedade(Multistatus::DAV, u"resourcetype");
        // A resourcetype with children marks a folder, such as the book itself; a response without
        // getetag is skipped as well.
        if (!e || resp.hrefs.isEmpty() || (t && !t->filhos.isEmpty()))
            continue;
        if (const auto href = membro(resp.hrefs.first(), onde))
            r.insert(*href, etag(*e));
    }
    return r;
}

QHash<QString, Fusao::CartaoServidor> ListagemLivro::cartoes(const Multistatus::Leitura &m,
                                                             const QUrl &onde,
                                                             const QStringList &pedidos) const
{
    QHash<QString, Fusao::CartaoServidor> r;
    for (const auto &resp : m.respostas) {
        const auto *dados = resp.propriedade(Multistatus::CARDDAV, u"address-data");
        const auto *e = resp.propriedade(Multistatus::DAV, u"getetag");
        if (!dados || resp.hrefs.isEmpty())
            continue;
        const auto href = membro(resp.hrefs.first(), onde);
        // Only hrefs of this batch are kept, so the caller's replacement of the batch cannot touch
        // other cards.
        if (!href || !pedidos.contains(*href))
            continue;
        // A response without getetag gives an empty ETag.
        Fusao::CartaoServidor c{e ? etag(*e) : QByteArray(), bytesDoCartao(dados->texto), true,
                                std::nullopt};
        c.cartao = CartaoVCard::ler(c.bytes);
        r.insert(*href, std::move(c));
    }
    return r;
}

QString ListagemLivro::etiqueta(const Multistatus::Leitura &m)
{
    QString tag;
    for (const auto &r : m.respostas) {
        // Checked in this order, and the first property that is present and non-empty after
        // trimming is taken; a present but empty CTag lets the sync-token fill the tag.
        for (const auto *p : {r.propriedade(Multistatus::CALSERVER, u"getctag"),
                              r.propriedade(Multistatus::DAV, u"sync-token"),
                              r.propriedade(Multistatus::DAV, u"getetag")}) {
            if (p && tag.isEmpty())
                tag = p->texto.trimmed();
        }
    }
    return tag;
}

QString ListagemLivro::token(const Multistatus::Leitura &m)
{
    // The first response carrying a sync-token gives it.
    for (const auto &r : m.respostas) {
        if (const auto *p = r.propriedade(Multistatus::DAV, u"sync-token"))
            return p->texto.trimmed();
    }
    return {};
}

bool ListagemLivro::truncada(const Multistatus::Leitura &m)
{
    // A single 507 among the responses is enough to mark the listing truncated.
    return std::any_of(m.respostas.begin(), m.respostas.end(),
                       [](const Multistatus::Resposta &r) { return r.status == 507; });
}

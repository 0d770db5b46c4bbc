/*
 * Finds a CardDAV address book from one URL. It first sends a depth-0 PROPFIND to that URL, and if
 * that leads nowhere it sends one to the server's well-known carddav path. DescobertaLivro turns
 * each answer into a step, and seguir carries that step out. Steps chain asynchronously through
 * m_pedidos. The chain ends either with m_achado receiving the book's URL and name, or with
 * m_pedidos reporting a failure. m_endereco and m_achado are read by callbacks that run later, so
 * a new descobrir call replaces them for any chain still running.
 */
#include "sync/descobridor_livro.h"

void DescobridorLivro::descobrir(const QUrl &endereco, Achado achado)
{
    m_endereco = endereco;
    m_achado = std::move(achado);
    const QByteArray props = DescobertaLivro::PROPRIEDADES;
    m_pedidos.xml("PROPFIND", endereco, 0, PedidosLivro::corpoPropfind(props),
                  [this, props](const PedidosLivro::Resposta &r) {
                      // Transport errors, refused credentials and server errors end discovery at
                      // once. Other statuses, such as 404, still fall through to the well-known
                      // fallback below.
                      if (r.erro != ClienteDav::Erro::Nenhum || r.status == 401 ||
                          r.status == 403 || r.status >= 500) {
                          m_pedidos.falhou(r);
                          return;
                      }
                      // Google's well-known address leads to the book itself.
                      if (r.status == 207 && m_pedidos.provedor().livroPeloCaminho &&
                          r.url.path().contains(QLatin1String("/lists/"))) {
                          m_achado(r.url, {});
                          return;
                      }
                      const auto m = Multistatus::ler(r.corpo);
                      // Only a 207 whose body parses into a step other than Nada stops here.
                      // Otherwise the fallback resolves an absolute path against m_endereco,
                      // keeping only its scheme and host.
                      if (r.status == 207 && m && seguir(DescobertaLivro::seguir(*m, r.url)))
                          return;
                      // A server's own address: its well-known place.
                      m_pedidos.propfind(
                          m_endereco.resolved(QUrl(QStringLiteral("/.well-known/carddav"))), 0,
                          props, [this](const auto &m2, const QUrl &onde) {
                              if (!seguir(DescobertaLivro::seguir(m2, onde)))
                                  m_pedidos.falhar(PedidosLivro::Falha::Endereco,
                                                   m_endereco.toDisplayString());
                          });
                  });
}

// Carries out one step and returns whether it did. It returns false only for Nada or an unknown
// type, so each caller picks which failure to report.
bool DescobridorLivro::seguir(const DescobertaLivro::Passo &passo)
{
    using T = DescobertaLivro::Passo::Tipo;
    switch (passo.tipo) {
    case T::Nada:
        return false;
    case T::Livro:
        m_achado(passo.url, passo.nome);
        return true;
    case T::Casa:
        // Lists the home at depth 1, where DescobertaLivro::escolher picks a book. If it picks
        // none, the failure names the home URL.
        m_pedidos.propfind(passo.url, 1, "<d:resourcetype/><d:displayname/>",
                           [this](const auto &m, const QUrl &onde) {
                               if (!seguir(DescobertaLivro::escolher(m, onde)))
                                   m_pedidos.falhar(PedidosLivro::Falha::Endereco,
                                                    onde.toDisplayString());
                           });
        return true;
    case T::Principal:
        // A principal is asked only for its addressbook-home-set, and only a Casa step is accepted
        // next, so one principal cannot lead to another.
        m_pedidos.propfind(
            passo.url, 0, "<c:addressbook-home-set/>", [this](const auto &m, const QUrl &onde) {
                const auto proximo = DescobertaLivro::seguir(m, onde);
                if (proximo.tipo != T::Casa || !seguir(proximo))
                    m_pedidos.falhar(PedidosLivro::Falha::Endereco, onde.toDisplayString());
            });
        return true;
    }
    return false;
}

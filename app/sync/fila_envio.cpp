#include "sync/fila_envio.h"

namespace {
constexpr int EM_CURSO = 4;
}

void FilaEnvio::enviar(const QList<Fusao::OperacaoServidor> &ops, const QUrl &colecao, Feita feita,
                       std::function<void()> pronta)
{
    m_ops = ops;
    m_colecao = colecao;
    m_feita = std::move(feita);
    m_pronta = std::move(pronta);
    m_ativa = true;
    m_proxima = 0;
    m_emCurso = 0;
    m_feitas.clear();
    m_repetir.clear();
    for (int i = 0; i < EM_CURSO && m_ativa; ++i)
        proxima();
}

void FilaEnvio::proxima()
{
    if (!m_ativa)
        return;
    if (m_proxima >= m_ops.size()) {
        if (m_emCurso == 0) {
            m_ativa = false;
            m_pronta();
        }
        return;
    }
    // A card merged into another waits for the writes under way, and stays
    // when that one failed.
    if (const QString &antes = m_ops[m_proxima].depoisDe;
        !antes.isEmpty() && !m_feitas.contains(antes)) {
        if (m_emCurso > 0)
            return;
        ++m_proxima;
        proxima();
        return;
    }
    const Fusao::OperacaoServidor op = m_ops[m_proxima++];
    ++m_emCurso;
    const QUrl url = m_colecao.resolved(QUrl::fromEncoded(op.href.toUtf8()));
    if (op.tipo == Fusao::OperacaoServidor::Tipo::Criar || !m_pedidos.provedor().conferirEtag) {
        escrever(op, url);
        return;
    }
    // A server that does not check If-Match: the card as it is there now
    // first, so that a change made elsewhere since it was read is merged,
    // not overwritten.
    m_pedidos.cliente().pedir("GET", url, {}, {}, [this, op, url](const PedidosLivro::Resposta &r) {
        if (!m_ativa)
            return;
        if (r.erro == ClienteDav::Erro::Nenhum &&
            (r.status == 404 || r.status == 410 ||
             (r.ok() && !r.etag.isEmpty() && r.etag != op.etag))) {
            PedidosLivro::Resposta mudou;
            mudou.status = r.ok() ? 412 : 404;
            escrita(op, mudou);
            return;
        }
        if (!r.ok()) {
            --m_emCurso;
            m_pedidos.falhou(r);
            if (r.status < 400) // a 3xx or 1xx that made it here
                m_pedidos.falhar(PedidosLivro::Falha::Servidor, QString::number(r.status));
            return;
        }
        escrever(op, url);
    });
}

void FilaEnvio::escrever(const Fusao::OperacaoServidor &op, const QUrl &url)
{
    using Tipo = Fusao::OperacaoServidor::Tipo;
    ClienteDav::Cabecalhos cab;
    if (op.tipo == Tipo::Criar)
        cab.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
    else
        cab.append(qMakePair(QByteArray("If-Match"), op.etag));
    if (op.tipo != Tipo::Apagar)
        cab.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/vcard; charset=utf-8")));
    m_pedidos.cliente().pedir(op.tipo == Tipo::Apagar ? "DELETE" : "PUT", url, op.bytes, cab,
                              [this, op](const PedidosLivro::Resposta &r) {
                                  if (m_ativa)
                                      escrita(op, r);
                              });
}

void FilaEnvio::escrita(const Fusao::OperacaoServidor &op, const PedidosLivro::Resposta &r)
{
    using Tipo = Fusao::OperacaoServidor::Tipo;
    --m_emCurso;
    if (r.erro == ClienteDav::Erro::Nenhum &&
        (r.status == 412 || (op.tipo != Tipo::Criar && r.status == 404))) {
        // Changed or gone since it was read: read again, merge again.
        if (!(op.tipo == Tipo::Apagar && r.status == 404)) {
            m_repetir.append(op.href);
            proxima();
            return;
        }
    } else if (m_pedidos.falhou(r)) {
        return;
    }
    // A new card the server stored under a name of its own (Google): that
    // name from now on, where it is in the same book.
    QString outro;
    if (op.tipo == Tipo::Criar && r.status == 201 && r.endereco.isValid()) {
        const QString h = r.endereco.path(QUrl::FullyEncoded);
        if (h != op.href && h.startsWith(m_colecao.path(QUrl::FullyEncoded)) &&
            r.endereco.host().compare(m_colecao.host(), Qt::CaseInsensitive) == 0)
            outro = h;
    }
    m_feitas.insert(op.href);
    if (!m_feita(op, r.etag, outro)) {
        m_ativa = false;
        return;
    }
    proxima();
}

/*
 * Maps each account kind to its server's quirks, to the hosts its redirects may reach with the
 * password, and to its settings name; nome and tipoDe invert each other over the three kinds.
 */
#include "sync/provedor.h"

#include "sync/cliente_dav.h"

Provedor Provedor::de(Tipo tipo)
{
    Provedor p;
    p.tipo = tipo;
    // Only Google turns these on; CardDav and ICloud keep every default false.
    if (tipo == Tipo::Google) {
        p.livroPeloCaminho = true;
        p.mudancasProfundidade1 = true;
        p.tokenDoLivro = true;
        p.conferirEtag = true;
    }
    return p;
}

std::function<bool(const QUrl &)> Provedor::confiaveis(Tipo tipo, const QUrl &endereco)
{
    // An empty function means no host beyond the address's own is accepted.
    if (tipo != Tipo::ICloud)
        return {};
    // contacts.icloud.com sends each account to a partition host
    // (pNN-contacts.icloud.com). An address on this machine is the tests'
    // stand-in: its redirects may go to another loopback name.
    const bool local = endereco.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
    // Over https only icloud.com or a subdomain passes; plain http passes only when the account
    // address was itself http and ClienteDav::seguro accepts the target.
    return [local](const QUrl &u) {
        const QString host = u.host().toLower();
        if (u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
            return host == QLatin1String("icloud.com") ||
                   host.endsWith(QLatin1String(".icloud.com"));
        return local && ClienteDav::seguro(u);
    };
}

QString Provedor::nome(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Google:
        return QStringLiteral("google");
    case Tipo::ICloud:
        return QStringLiteral("icloud");
    case Tipo::CardDav:
        // CardDav leaves the switch, so it shares the fallback string below.
        break;
    }
    return QStringLiteral("carddav");
}

std::optional<Provedor::Tipo> Provedor::tipoDe(const QString &nome)
{
    // Exact, case-sensitive match; any other name gives nullopt.
    for (Tipo t : {Tipo::CardDav, Tipo::Google, Tipo::ICloud}) {
        if (nome == Provedor::nome(t))
            return t;
    }
    return std::nullopt;
}

#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// What differs from one kind of account to another, in one place: where its
// book is found, which hosts its requests may go to, and what its server
// does not do as RFC 6352 and 6578 say.
struct Provedor {
    enum class Tipo { CardDav, Google, ICloud };

    Tipo tipo = Tipo::CardDav;
    // The book is where the well-known address leads, though its PROPFIND
    // may name no resource type.
    bool livroPeloCaminho = false;
    // sync-collection wants Depth 1, and refuses an empty token: the first
    // listing is by ETag, its token taken from the book's own PROPFIND.
    bool mudancasProfundidade1 = false;
    bool tokenDoLivro = false;
    // If-Match is not checked: a card's ETag is read again before it is
    // overwritten or deleted, so that a change made elsewhere is not lost.
    bool conferirEtag = false;

    static Provedor de(Tipo tipo);
    // Hosts besides the address's own that redirects may lead to, the
    // password going with them; none for a server of the user's choosing.
    static std::function<bool(const QUrl &)> confiaveis(Tipo tipo, const QUrl &endereco);

    // As the settings store keeps it.
    static QString nome(Tipo tipo);
    static std::optional<Tipo> tipoDe(const QString &nome);
};

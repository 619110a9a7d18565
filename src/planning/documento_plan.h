#pragma once
// A saved programming or request for quotation as its print view takes it: the id and the
// header texts as the working window or the saved-documents list shows them (the header is
// never read back from the database). The value of the request that opens a print view
// straight after a save, and what the lists hand back to the view that opened them.
#include <QStringList>

namespace pluva {

struct DocumentoPlan {
    int id = 0;
    // Programming: source, programme, period, programmed, classification, date.
    // Request: source, programme, date, type, list, requested, classification.
    QStringList cabecera;
};

class ReceptorDocumentoPlan {
public:
    virtual ~ReceptorDocumentoPlan() = default;
    virtual void CargarDocumentoPlan(const DocumentoPlan& documento) = 0;
};

} // namespace pluva

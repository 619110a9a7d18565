#include "catalog/selectores.h"

#include <QRegularExpression>

#include "core/basedatos.h"
#include "core/fechas.h"

namespace pluva {

bool ClaveEntre(const QString& clave, std::initializer_list<const char*> claves) {
    for (const char* c : claves)
        if (clave == QLatin1String(c)) return true;
    return false;
}

QString FechaLista(const QString& texto) {
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}"));
    if (!iso.match(texto).hasMatch()) return texto;
    const QDate d = IsoAFecha(texto.left(10));
    return d.isValid() ? FechaATexto(d) : texto;
}

QString CostoLista(const QString& texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? FormatoDecimal(v) : texto;
}

void ConsultaSelector::Condicion(const QString& condicion, const QVariantList& valores) {
    sql_ += QStringLiteral(" AND ") + condicion;
    valores_ += valores;
}

void ConsultaSelector::Prefijo(const QString& columna, const QString& texto) { Texto(columna, texto, true); }

void ConsultaSelector::Prefijos(const QString& columna1, const QString& columna2, const QString& columna3,
                                const BusquedaLista& b) {
    Prefijo(columna1, b.texto1);
    Prefijo(columna2, b.texto2);
    Prefijo(columna3, b.texto3);
}

void ConsultaSelector::Texto(const QString& columna, const QString& texto, bool prefijo) {
    Condicion(CondicionBusqueda(columna),
              {EscaparLike(texto) + (prefijo ? QStringLiteral("%") : QString())});
}

FilasLista ConsultaSelector::Leer(Conexion& db, const QString& orden, int nColumnas,
                               const std::function<void(QStringList&)>& ajustar) const {
    FilasLista filas;
    Consulta q = db.Consultar(sql_ + QStringLiteral(" ORDER BY ") + orden +
                                  QStringLiteral(" LIMIT %1").arg(MaximoFilasLista),
                              valores_);
    while (q.Siguiente()) {
        QStringList fila;
        fila.reserve(nColumnas);
        for (int i = 0; i < nColumnas; ++i) fila << q.Texto(i);
        if (ajustar) ajustar(fila);
        filas.push_back(std::move(fila));
    }
    return filas;
}

} // namespace pluva

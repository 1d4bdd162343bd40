/*
 * Builds the demo group. Twenty-five publishers come from a fixed table with status, appointment,
 * e-mail and phones. Reports for the report month are entered in both year slots, then AddHistory
 * fills the eleven months before it. Publishers are picked by 1-based list position throughout, so
 * the order of the people table decides who gets which report, exception or note.
 */
#include "data/builder/demo_group.h"

namespace rekol {
namespace {

// The eleven months before the report month, in both year slots, so that
// the history shows whatever the year: most publishers took part every month;
// Pedro Moreno and Dolores Vázquez now and then (irregular), Pilar Hernández
// not since she fell ill and Andrés Ortega not for most of the year
// (inactive). José Muñoz was an auxiliary pioneer before he became a regular
// one, and went to a convention; Francisco Pérez reported last month late.
void AddHistory(GroupBuilder& g, int month, int sickNote)
{
    // Added once and linked only to publisher 2, five months back.
    const int convention = g.AddNote("Asamblea regional");
    for (int k = 1; k < 12; ++k) {
        // Walks k months back from the report month, wrapping at the year: with month 2 and k = 3,
        // m = (2 - 3 + 12) % 12 = 11.
        const int m = (month - k + 12) % 12;
        for (int i = 1; i <= static_cast<int>(g.publishers.size()); ++i) {
            PublisherRecord& record = g.publishers[static_cast<std::size_t>(i - 1)];
            bool took = true;
            // By list position: 11 Pilar takes part only more than six months back; 14 Pedro every
            // second month; 19 Dolores all but three and four months back; 24 Andrés only ten and
            // eleven months back.
            if (i == 11)
                took = k > 6;
            else if (i == 14)
                took = k % 2 == 0;
            else if (i == 19)
                took = k != 3 && k != 4;
            else if (i == 24)
                took = k > 9;
            for (int s = 0; s < 2; ++s) {
                PublisherBuilder p(record, "esp");
                // José's status for 8 to 11 months back becomes auxiliary pioneer before the
                // status byte is read, so his hours for those months follow the auxiliary rule.
                if (i == 2 && k >= 8)
                    p.Status(m, s, StatusAuxPioneer);
                // The low two bits of the status byte give the kind of service. For example, a
                // regular pioneer at i = 2, k = 1 gets 50 + (2 + 3) % 12 = 55 hours.
                const int status = record.StatusByte(m, s) & 3;
                int hours = 0;
                if (status == StatusRegularPioneer)
                    hours = 50 + (i + 3 * k) % 12;
                else if (status == StatusSpecialPioneer)
                    hours = 100 + (2 * k) % 9;
                else if (status == StatusAuxPioneer)
                    hours = 30 + k % 4;
                // A month not taken part in gets 0 in both figures; the fourth one otherwise
                // cycles as (i + k) % 4.
                p.Report(m, s, took, took ? (i + k) % 4 : 0, took ? hours : 0);
                // Five months back José also gets 8 credit hours and the convention note.
                if (i == 2 && k == 5)
                    p.Credit(m, s, 8).NoteLink(m, s, convention);
                // The sick note is linked on exactly the months where Pilar's took is false, one
                // to six months back.
                if (i == 11 && k <= 6)
                    p.NoteLink(m, s, sickNote);
            }
        }
    }
}

} // namespace

GroupBuilder MakeDemoGroup(QDate today)
{
    // Zero-based month before today's: in April (4) it is 2, and in January it wraps to 11.
    // previous is one more back, with 0 wrapping to 11.
    const int month = today.month() == 1 ? 11 : today.month() - 2;
    const int previous = month == 0 ? 11 : month - 1;
    GroupBuilder g(5, month);
    g.SecretaryEmail("secretario@ejemplo.org");

    struct Person {
        const char* first;
        const char* last;
        StatusKind status;
        int appointment;
        const char* email;
        const char* phone1;
        const char* phone2;
        const char* phone3;
    };
    // UTF-8 literals; the builder stores them in Windows-1252.
    const Person people[] = {
        {"Ana", "Ruiz", StatusPublisher, 0, "ana.ruiz@ejemplo.org", "555-1234", "", ""},
        {"José", "Muñoz", StatusRegularPioneer, 1, "jose.munoz@ejemplo.org", "91 555 0101", "600 123 456", ""},
        {"María", "García", StatusPublisher, 0, "", "5550199", "", ""},
        {"Luis", "Fernández", StatusAuxPioneer, 0, "luis@ejemplo.org", "12345", "", "555 7788"},
        {"Carmen", "López", StatusPublisher, 0, "carmen.lopez@ejemplo", "555 2020", "", ""},
        {"Antonio", "Martínez", StatusPublisher, 2, "antonio@ejemplo.org", "555 3030", "611 222 333", "91 555 4040"},
        {"Isabel", "Sánchez", StatusRegularPioneer, 0, "isabel@ejemplo.org", "", "", ""},
        {"Francisco", "Pérez", StatusPublisher, 3, "", "555 5050", "", ""},
        {"Lucía", "Gómez", StatusPublisher, 0, "lucia.gomez@ejemplo.org", "555 6060", "", ""},
        {"Javier", "Díaz", StatusSpecialPioneer, 2, "javier@ejemplo.org", "555 7070", "", ""},
        {"Pilar", "Hernández", StatusPublisher, 0, "", "", "", ""},
        {"Manuel", "Álvarez", StatusPublisher, 1, "manuel@ejemplo.org", "555 8080", "", ""},
        {"Rosa", "Jiménez", StatusAuxPioneer, 0, "rosa@ejemplo.org", "555 9090", "", ""},
        {"Pedro", "Moreno", StatusPublisher, 0, "pedro@ejemplo.org", "1234", "", ""},
        {"Elena", "Romero", StatusPublisher, 0, "elena.romero@ejemplo.org", "555 1111", "", ""},
        {"Miguel", "Navarro", StatusPublisher, 2, "", "555 2222", "555 2223", ""},
        {"Teresa", "Torres", StatusRegularPioneer, 0, "teresa@ejemplo.org", "555 3333", "", ""},
        {"Ángel", "Domínguez", StatusPublisher, 0, "angel@ejemplo.org", "555 4444", "", ""},
        {"Dolores", "Vázquez", StatusPublisher, 0, "", "555 5555", "", ""},
        {"Rafael", "Ramos", StatusPublisher, 3, "rafael@ejemplo.org", "555 6666", "", ""},
        {"Cristina", "Gil", StatusPublisher, 0, "cristina@ejemplo.org", "", "", "555 7777"},
        {"Sergio", "Serrano", StatusPublisher, 1, "sergio@ejemplo.org", "555 8888", "", ""},
        {"Nuria", "Molina", StatusPublisher, 0, "nuria@ejemplo.org", "555 9999", "", ""},
        {"Andrés", "Ortega", StatusPublisher, 0, "", "555 0000", "", ""},
        {"Begoña", "Castillo", StatusPublisher, 0, "begona@ejemplo.org", "555 1212", "", ""},
    };
    for (const Person& p : people) {
        g.AddPublisher(QString::fromUtf8(p.first), QString::fromUtf8(p.last))
            .StatusAll(p.status)
            .Appointment(p.appointment)
            .Email(QString::fromUtf8(p.email))
            .Phones(QString::fromUtf8(p.phone1), QString::fromUtf8(p.phone2), QString::fromUtf8(p.phone3));
    }

    // Makes a new builder on each call from the record at that moment, so it is used only after
    // every AddPublisher.
    auto publisher = [&](int i) { return PublisherBuilder(g.publishers[static_cast<std::size_t>(i - 1)], "esp"); };
    const int aviso = g.AddNote("Enviado por correo");
    const int credit = g.AddNote("15 Escuela de precursores");
    const int sick = g.AddNote("Enfermo");
    for (int s = 0; s < 2; ++s) {
        publisher(1).Report(month, s, true, 1);
        publisher(2).Report(month, s, true, 3, 52).Credit(month, s, 15).NoteLink(month, s, credit);
        publisher(6).Report(month, s, true, 2);
        publisher(9).Report(month, s, true, 0).NoteLink(month, s, aviso);
        // Pilar gets no report for the month, only the sick note.
        publisher(11).NoteLink(month, s, sick);
        publisher(13).Report(month, s, true, 1, 31);
        publisher(17).Report(month, s, true, 4, 48);
        publisher(22).Report(month, s, true, 0);
    }
    AddHistory(g, month, sick);
    // Francisco, list position 8, gets the late flag on the month before the report month.
    publisher(8).Late(previous);
    return g;
}

} // namespace rekol

#pragma once

namespace rekol {

// The buttons under a message a person must answer, and the answers.
// SendCancel asks before a message is sent: "Enviar" answers Send,
// "Cancelar" (and Escape) Cancel. Escape answers No to a Yes/No question.
enum class MessageButtons { Ok, YesNo, SendCancel };
enum class MessageAnswer { Ok, Yes, No, Send, Cancel };

} // namespace rekol

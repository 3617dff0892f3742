<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CoreEditCtl</name>
    <message>
        <source>load big text file %1 in progress
file size %2, please wait ...</source>
        <translation>正在加载大文本文件 %1
文件大小 %2，请稍候 ...</translation>
    </message>
</context>
<context>
    <name>CoreEditMode</name>
    <message>
        <source>The Last Page !</source>
        <translation>已是最后一页！</translation>
    </message>
    <message>
        <source>File open success. But Exist Garbled code !</source>
        <translation>文件打开成功，但存在乱码！</translation>
    </message>
    <message>
        <source>Block %1 of %2 could not be read.</source>
        <translation>无法读取 %2 的第 %1 块。</translation>
    </message>
</context>
<context>
    <name>CoreEditView</name>
    <message>
        <source>Copy content block %1, with %2 blocks remaining .</source>
        <translation>正在复制第 %1 块内容，还剩 %2 块。</translation>
    </message>
    <message>
        <source>Copy finished ...</source>
        <translation>复制完成 ...</translation>
    </message>
    <message>
        <source>The selection is too large to be copied: it has more than %1 characters.</source>
        <translation>选中内容过大，无法复制：超过 %1 个字符。</translation>
    </message>
    <message>
        <source>Cut (&amp;T)</source>
        <translation>剪切 (&amp;T)</translation>
    </message>
    <message>
        <source>Copy (&amp;C)</source>
        <translation>复制 (&amp;C)</translation>
    </message>
    <message>
        <source>Paste (&amp;P)</source>
        <translation>粘贴 (&amp;P)</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Select Line or output to file</source>
        <translation>选择行或输出到文件</translation>
    </message>
    <message>
        <source>Output line %1 - %2 to file failed !</source>
        <translation>输出第 %1 - %2 行到文件失败！</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Create output File %1 failed !</source>
        <translation>创建输出文件 %1 失败！</translation>
    </message>
    <message>
        <source>Output line %1 - %2 to file %3 finished !</source>
        <translation>已将第 %1 - %2 行输出到文件 %3！</translation>
    </message>
    <message>
        <source>Copy line %1 - %2 to clipboard finished !</source>
        <translation>已将第 %1 - %2 行复制到剪贴板！</translation>
    </message>
    <message>
        <source>%1 is the file of this document.</source>
        <translation>%1 是本文档自身的文件。</translation>
    </message>
    <message>
        <source>The ReadOnly document does not allow this operation.</source>
        <translation>只读文档不允许此操作。</translation>
    </message>
</context>
</TS>
